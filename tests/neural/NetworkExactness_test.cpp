// The trained state must have exactly the bits of the plain per-neuron arithmetic, for
// every shape the fast trainer lays out differently (wide and single-neuron layers,
// one and several hidden layers, empty layers).
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "NetworkState.h"
#include "ReferenceNetwork.h"
#include "neural/LayeredTrainer.h"

namespace neural_test {
namespace {

struct Shape {
    int inputs;
    std::vector<int> hidden;
    int outputs;
};

std::string Name(const Shape& s) {
    std::string name = std::to_string(s.inputs);
    for (int h : s.hidden)
        name += "-" + std::to_string(h);
    return name + "-" + std::to_string(s.outputs);
}

void PrintTo(const Shape& s, std::ostream* os) {
    *os << Name(s);
}

// Each shape is checked with the AVX2 build of the training loop (where the processor
// has it) and with the baseline build.
class Exactness : public ::testing::TestWithParam<std::tuple<Shape, bool>> {
protected:
    void SetUp() override { LayeredTrainer::AllowAvx2(std::get<1>(GetParam())); }
    void TearDown() override { LayeredTrainer::AllowAvx2(true); }
    const Shape& shape() const { return std::get<0>(GetParam()); }
};

TEST_P(Exactness, EpochTrainingMatchesPlainArithmetic) {
    const Shape& s = shape();
    Network net(s.inputs, s.hidden, s.outputs);
    ReferenceNetwork ref(net);
    const auto data = MakeExamples(s.inputs, s.outputs, 57, 7);
    // Split over two calls so the momentum memory also has to survive a call boundary.
    net.Train(data, 3);
    net.Train(data, 2);
    ref.TrainEpochs(data, 5);
    EXPECT_EQ(ref.Differences(net), "") << Name(s);

    // Computing afterwards uses the written-back state.
    const auto out = net.Compute(data[3].Values);
    ref.Forward(data[3].Values);
    EXPECT_EQ(ref.Differences(net), "") << Name(s);
    EXPECT_EQ(out.size(), net.OutputLayer.size());
}

TEST_P(Exactness, MinimumErrorTrainingMatchesPlainArithmetic) {
    const Shape& s = shape();
    Network net(s.inputs, s.hidden, s.outputs, 0.3, 0.5);
    const auto data = MakeExamples(s.inputs, s.outputs, 40, 11);

    // Pick a threshold the plain loop first meets after a few passes, so the real
    // one must compute the same means to stop at the same pass.
    ReferenceNetwork probe(net);
    const auto means = probe.TrainToError(data, -1.0, 8);
    std::size_t stopAfter = 0;
    for (std::size_t k = 1; k < means.size(); ++k) {
        bool newLow = true;
        for (std::size_t j = 0; j < k; ++j)
            newLow = newLow && means[j] > means[k];
        if (newLow) stopAfter = k;
    }
    const double threshold = means[stopAfter];

    ReferenceNetwork ref(net);
    EXPECT_EQ(ref.TrainToError(data, threshold).size(), stopAfter + 1);
    net.Train(data, threshold);
    EXPECT_EQ(ref.Differences(net), "") << Name(s);
}

TEST_P(Exactness, FastTrainingMatchesTheNetworksOwnSteps) {
    const Shape& s = shape();
    Network fast(s.inputs, s.hidden, s.outputs);
    ReferenceNetwork ref(fast);
    const auto data = MakeExamples(s.inputs, s.outputs, 30, 3);
    fast.Train(data, 2);
    ref.TrainEpochs(data, 2);
    ASSERT_EQ(ref.Differences(fast), "");

    // The same two passes through ForwardPropagate / BackPropagate of the library.
    Network slow(s.inputs, s.hidden, s.outputs);
    ReferenceNetwork start(slow);
    for (int e = 0; e < 2; ++e)
        for (const auto& d : data) {
            slow.ForwardPropagate(d.Values);
            slow.BackPropagate(d.Targets);
            start.Step(d);
        }
    EXPECT_EQ(start.Differences(slow), "") << Name(s);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Exactness,
    ::testing::Combine(::testing::Values(Shape{10, {8}, 1}, Shape{19, {12}, 1}, Shape{5, {7, 6}, 3},
                                         Shape{6, {9, 1}, 1}, Shape{4, {1}, 2}, Shape{3, {17, 5}, 2},
                                         Shape{7, {4, 3, 2}, 1}, Shape{2, {0}, 1}, Shape{0, {3}, 2}),
                       ::testing::Bool()),
    [](const auto& info) {
        std::string n = Name(std::get<0>(info.param));
        for (char& c : n)
            if (c == '-') c = '_';
        return n + (std::get<1>(info.param) ? "_avx2" : "_baseline");
    });

// A rewired graph cannot use the fast layout; training must then follow the graph as it
// is, here summing one hidden neuron's gradient in the new synapse order.
TEST(ExactnessRewired, ReorderedOutputSynapsesAreSummedInTheirNewOrder) {
    auto build = [] {
        Network net(4, {5, 3}, 2);
        auto& list = net.HiddenLayers[0][2]->OutputSynapses;
        std::swap(list[0], list[2]);
        return net;
    };
    Network net = build();
    Network steps = build();
    CopyState(net, steps);
    const auto data = MakeExamples(4, 2, 25, 5);

    net.Train(data, 3);
    for (int e = 0; e < 3; ++e)
        for (const auto& d : data) {
            steps.ForwardPropagate(d.Values);
            steps.BackPropagate(d.Targets);
        }
    EXPECT_EQ(Snapshot(net), Snapshot(steps));
}

} // namespace
} // namespace neural_test
