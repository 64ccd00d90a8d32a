// Arrays that are too short and training to an error over no examples end the
// operation with an exception the caller can catch, before anything is changed.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "NetworkState.h"
#include "ReferenceNetwork.h"

namespace neural_test {
namespace {

struct BadCall {
    std::string name;
    std::function<void(Network&)> call;
};

void PrintTo(const BadCall& c, std::ostream* os) {
    *os << c.name;
}

// A trained network (so deltas, gradients and values are all non-zero) with 3 inputs
// and 2 outputs.
Network Trained() {
    Network net(3, {4, 3}, 2);
    net.Train(MakeExamples(3, 2, 8, 2), 2);
    return net;
}

// A list of good examples with one bad one last, so a half-done pass would show.
std::vector<DataSet> BadLast(std::size_t values, std::size_t targets) {
    auto data = MakeExamples(3, 2, 6, 4);
    data.emplace_back(std::vector<double>(values, 0.5), std::vector<double>(targets, 0.5));
    return data;
}

class ShortArrays : public ::testing::TestWithParam<BadCall> {};

TEST_P(ShortArrays, ThrowOutOfRangeAndLeaveTheNetworkUnchanged) {
    Network net = Trained();
    const auto before = Snapshot(net);
    EXPECT_THROW(GetParam().call(net), std::out_of_range);
    EXPECT_EQ(Snapshot(net), before);
}

const std::vector<double> kTwo{0.1, 0.2};
const std::vector<double> kOne{0.1};

INSTANTIATE_TEST_SUITE_P(
    Operations, ShortArrays,
    ::testing::Values(BadCall{"ForwardPropagate", [](Network& n) { n.ForwardPropagate(kTwo); }},
                      BadCall{"Compute", [](Network& n) { n.Compute(kTwo); }},
                      BadCall{"ComputeEmpty", [](Network& n) { n.Compute(std::vector<double>{}); }},
                      BadCall{"BackPropagate", [](Network& n) { n.BackPropagate(kOne); }},
                      BadCall{"CalculateError", [](Network& n) { n.CalculateError(kOne); }},
                      BadCall{"TrainPassesShortValues", [](Network& n) { n.Train(BadLast(2, 2), 3); }},
                      BadCall{"TrainPassesShortTargets", [](Network& n) { n.Train(BadLast(3, 1), 3); }},
                      BadCall{"TrainToErrorShortValues", [](Network& n) { n.Train(BadLast(2, 2), 0.1); }},
                      BadCall{"TrainToErrorShortTargets", [](Network& n) { n.Train(BadLast(3, 1), 0.1); }}),
    [](const auto& info) { return info.param.name; });

TEST(NetworkErrors, EmptyHiddenSizesThrowBeforeDrawingAnything) {
    Network::Random().Seed(7);
    const double first = Network::GetRandom();
    Network::Random().Seed(7);
    EXPECT_THROW(Network(3, {}, 1), std::out_of_range);
    EXPECT_EQ(Network::GetRandom(), first);
}

TEST(NetworkErrors, TrainingToAnErrorOverNoExamplesThrows) {
    Network net = Trained();
    const auto before = Snapshot(net);
    const std::vector<DataSet> none;
    EXPECT_THROW(net.Train(none, 0.1), std::invalid_argument);
    // Even a limit the first pass would already meet: there is still no mean error.
    EXPECT_THROW(net.Train(none, 1.0), std::invalid_argument);
    EXPECT_EQ(Snapshot(net), before);
}

TEST(NetworkErrors, NegativeSizesBuildEmptyLayersThatStillCompute) {
    Network net(-2, {-1}, 1);
    EXPECT_TRUE(net.InputLayer.empty());
    EXPECT_TRUE(net.HiddenLayers.at(0).empty());
    const auto out = net.Compute(std::vector<double>{});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], Sigmoid::Output(0.0 + net.OutputLayer[0]->Bias));
}

} // namespace
} // namespace neural_test
