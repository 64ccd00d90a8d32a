// Stop requests from another thread, the shared generator under concurrent
// construction, and independent networks training side by side (one per brain).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "NetworkState.h"
#include "ReferenceNetwork.h"

namespace neural_test {
namespace {

// The stopped network must equal the plain arithmetic after some whole number of
// examples: the stop lands between examples, never inside one.
void ExpectStoppedBetweenExamples(bool toError) {
    Network net(3, {4}, 1);
    const auto data = MakeExamples(3, 1, 7, 9);
    ReferenceNetwork ref(net);
    {
        std::atomic<bool> started{false};
        std::jthread trainer([&](std::stop_token stop) {
            started = true;
            if (toError)
                net.Train(data, -1.0, stop); // a mean of absolute errors never gets there
            else
                net.Train(data, INT_MAX, stop);
        });
        while (!started)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } // requests the stop and joins

    // Replay until the states meet (the trainer ran for a few milliseconds).
    long examples = 0;
    while (!ref.Matches(net)) {
        ref.Step(data[examples % data.size()]);
        ++examples;
        ASSERT_LT(examples, 200'000'000L) << "no whole number of examples matches the stopped state";
    }
    ::testing::Test::RecordProperty("examples", std::to_string(examples));
}

TEST(NetworkStop, PassesStopBetweenExamplesWhenAskedFromAnotherThread) {
    ExpectStoppedBetweenExamples(false);
}

TEST(NetworkStop, MinimumErrorStopsBetweenExamplesWhenAskedFromAnotherThread) {
    ExpectStoppedBetweenExamples(true);
}

TEST(NetworkStop, AStopRequestedBeforehandTrainsNothing) {
    Network net(3, {4}, 2);
    const auto data = MakeExamples(3, 2, 5, 1);
    const auto before = Snapshot(net);
    std::stop_source source;
    source.request_stop();
    net.Train(data, 100, source.get_token());
    net.Train(data, 0.0, source.get_token());
    EXPECT_EQ(Snapshot(net), before);
}

// Without the lock the generator's state would be torn between threads: draws would
// repeat or go missing.
TEST(SharedGenerator, ConcurrentConstructionTakesEveryDrawExactlyOnce) {
    constexpr int kThreads = 4, kNetworks = 25;
    constexpr int kDraws = 5 + 6 * (1 + 5) + 2 * (1 + 6); // per 5-6-2 network
    Network::Random().Seed(2024);
    std::vector<std::vector<double>> seen(kThreads);
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&seen, t] {
                for (int n = 0; n < kNetworks; ++n) {
                    Network net(5, {6}, 2);
                    for (const NeuronList* layer : Layers(net))
                        for (const auto& neuron : *layer) {
                            seen[t].push_back(neuron->Bias);
                            for (const auto& s : neuron->InputSynapses)
                                seen[t].push_back(s->Weight);
                        }
                }
            });
    }
    std::vector<double> all;
    for (const auto& s : seen)
        all.insert(all.end(), s.begin(), s.end());
    Network::Random().Seed(2024);
    std::vector<double> expected;
    for (int i = 0; i < kThreads * kNetworks * kDraws; ++i)
        expected.push_back(Network::GetRandom());
    std::sort(all.begin(), all.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
}

TEST(SharedGenerator, NetworksTrainedSideBySideMatchTheirOwnPlainResults) {
    constexpr int kThreads = 4;
    std::vector<Network> nets;
    std::vector<ReferenceNetwork> refs;
    for (int t = 0; t < kThreads; ++t) {
        nets.emplace_back(6, std::vector<int>{5 + t}, 1);
        refs.emplace_back(nets.back());
    }
    std::vector<std::vector<DataSet>> data;
    for (int t = 0; t < kThreads; ++t)
        data.push_back(MakeExamples(6, 1, 200, 30 + t));
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] { nets[t].Train(data[t], 5); });
    }
    for (int t = 0; t < kThreads; ++t) {
        refs[t].TrainEpochs(data[t], 5);
        EXPECT_EQ(refs[t].Differences(nets[t]), "") << "network " << t;
    }
}

} // namespace
} // namespace neural_test
