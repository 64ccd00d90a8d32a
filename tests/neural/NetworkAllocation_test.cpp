// Training allocates its working arrays once per call, never per example or per pass.
// Counted with a replacement of the global allocation functions for this test program.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

#include "NetworkState.h"
#include "ReferenceNetwork.h"

// Both are per thread: only the thread being measured counts.
namespace {
thread_local bool g_counting = false;
thread_local long g_allocations = 0;
} // namespace

// The replacement pairs malloc with free on both sides; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace neural_test {
namespace {

template <class Call> long AllocationsDuring(Call&& call) {
    g_allocations = 0;
    g_counting = true;
    call();
    g_counting = false;
    return g_allocations;
}

// Allocations of a long training: 2000 passes, or (to an error it never reaches) a run stopped
// from another thread once it has started and run for a while: thousands of passes either way.
long AllocationsOfALongRun(Network& net, const std::vector<DataSet>& data, bool toError) {
    if (!toError) return AllocationsDuring([&] { net.Train(data, 2000); });
    long count = 0;
    std::stop_source source;
    std::atomic<bool> started{false};
    std::thread trainer([&] {
        started = true;
        count = AllocationsDuring([&] { net.Train(data, -1.0, source.get_token()); });
    });
    // The stop is requested only after the trainer is under way, however late it was scheduled.
    while (!started)
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    source.request_stop();
    trainer.join();
    return count;
}

struct Case {
    const char* name;
    bool rewired; // the plain graph walk instead of the fast layout
    bool toError;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class TrainingAllocations : public ::testing::TestWithParam<Case> {};

TEST_P(TrainingAllocations, DoNotGrowWithExamplesOrPasses) {
    const Case& c = GetParam();
    auto build = [&] {
        Network net(10, {8}, 1);
        // An extra reference makes hidden neuron 3 count its synapse to the output twice.
        if (c.rewired)
            net.HiddenLayers[0][3]->OutputSynapses.push_back(net.OutputLayer[0]->InputSynapses[3].get());
        return net;
    };
    const auto few = MakeExamples(10, 1, 3, 1);
    const auto many = MakeExamples(10, 1, 400, 2);
    Network a = build();
    Network b = build();
    // About one pass over 3 examples (with one output no example's error exceeds 1)...
    const long small = AllocationsDuring([&] { c.toError ? a.Train(few, 0.99) : a.Train(few, 1); });
    // ...against thousands of passes over 400.
    const long large = AllocationsOfALongRun(b, many, c.toError);
    EXPECT_EQ(small, large);
}

INSTANTIATE_TEST_SUITE_P(Paths, TrainingAllocations,
                         ::testing::Values(Case{"FastPasses", false, false}, Case{"FastToError", false, true},
                                           Case{"GraphPasses", true, false},
                                           Case{"GraphToError", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace neural_test
