// Construction, the per-neuron arithmetic and the documented corner cases of training
// and computing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "NetworkState.h"
#include "ReferenceNetwork.h"
#include "neural/LayerKernels.h"

namespace neural_test {
namespace {

// The last two constructor arguments are optional, and a momentum of 0.0 that is passed explicitly
// must be kept, not treated as missing and replaced by 0.9.
TEST(NetworkConstruction, RatesDefaultToPointFourAndPointNine) {
    Network plain(2, {3}, 1);
    EXPECT_EQ(plain.LearnRate, 0.4);
    EXPECT_EQ(plain.Momentum, 0.9);
    Network given(2, {3}, 1, 0.05, 0.0);
    EXPECT_EQ(given.LearnRate, 0.05);
    EXPECT_EQ(given.Momentum, 0.0);
}

TEST(NetworkConstruction, LayersAreFullyConnectedInBuildOrder) {
    Network net(4, {3, 2}, 2);
    ASSERT_EQ(net.InputLayer.size(), 4u);
    ASSERT_EQ(net.HiddenLayers.size(), 2u);
    ASSERT_EQ(net.HiddenLayers[0].size(), 3u);
    ASSERT_EQ(net.HiddenLayers[1].size(), 2u);
    ASSERT_EQ(net.OutputLayer.size(), 2u);

    std::size_t synapses = 0;
    const auto layers = Layers(net);
    // Starts at 1 because the input layer has no layer below it to be connected to.
    for (std::size_t l = 1; l < layers.size(); ++l) {
        const NeuronList& below = *layers[l - 1];
        const NeuronList& here = *layers[l];
        for (std::size_t j = 0; j < here.size(); ++j) {
            ASSERT_EQ(here[j]->InputSynapses.size(), below.size());
            for (std::size_t i = 0; i < below.size(); ++i) {
                const Synapse& s = *here[j]->InputSynapses[i];
                // Addresses are compared, not contents, so both ends must point at the very
                // neurons held in the layer lists.
                EXPECT_EQ(s.InputNeuron, below[i].get());
                EXPECT_EQ(s.OutputNeuron, here[j].get());
                // The same synapse sits in the lower neuron's list, at the upper one's place.
                ASSERT_EQ(below[i]->OutputSynapses.size(), here.size());
                EXPECT_EQ(below[i]->OutputSynapses[j], &s);
                EXPECT_EQ(s.WeightDelta, 0.0);
                ++synapses;
            }
        }
    }
    // Each upper neuron has one synapse per neuron below it: 3 * 4 + 2 * 3 + 2 * 2 = 22.
    EXPECT_EQ(synapses, 3u * 4 + 2u * 3 + 2u * 2);
    EXPECT_TRUE(net.OutputLayer[0]->OutputSynapses.empty());
    for (const NeuronList* layer : layers)
        for (const auto& n : *layer) {
            EXPECT_EQ(n->Value, 0.0);
            EXPECT_EQ(n->Gradient, 0.0);
            EXPECT_EQ(n->BiasDelta, 0.0);
        }
}

TEST(NetworkConstruction, DrawsBiasThenWeightsNeuronByNeuronLayerByLayer) {
    // Seeding twice with the same value replays one sequence, first consumed by the constructor
    // and then collected by hand. Any extra, missing or reordered draw in the constructor breaks
    // the comparison.
    Network::Random().Seed(99);
    Network net(2, {2, 1}, 2);
    Network::Random().Seed(99);
    std::vector<double> expected;
    // Input neurons draw a bias too, which gives the first 2. Each hidden neuron of the first
    // layer draws a bias and two weights (2 * 3), the single one above it does the same (1 * 3),
    // and each output draws a bias and one weight (2 * 2), 15 draws in all.
    for (int i = 0; i < 2 + 2 * 3 + 1 * 3 + 2 * 2; ++i)
        expected.push_back(Network::GetRandom());

    std::vector<double> drawn;
    for (const NeuronList* layer : Layers(net))
        for (const auto& n : *layer) {
            drawn.push_back(n->Bias);
            for (const auto& s : n->InputSynapses)
                drawn.push_back(s->Weight);
        }
    EXPECT_EQ(drawn, expected);
}

TEST(NetworkConstruction, RandomDrawsAreInMinusOneToOne) {
    // Starting at the opposite ends of the range lets the first draws pull both bounds into place.
    double low = 1, high = -1;
    for (int i = 0; i < 20000; ++i) {
        const double r = Network::GetRandom();
        ASSERT_GE(r, -1.0);
        ASSERT_LT(r, 1.0);
        low = std::min(low, r);
        high = std::max(high, r);
    }
    // The lowest 0.01 of a range 2 wide should receive about 100 of 20000 even draws, so a miss
    // means the range is not being covered, not bad luck. The upper end works the same way.
    EXPECT_LT(low, -0.99);
    EXPECT_GT(high, 0.99);
}

TEST(NetworkConstruction, EveryNeuronAndSynapseHasItsOwnIdentifier) {
    Network net(6, {5, 4}, 3);
    // A set drops duplicates, so its size equals the object count only if no identifier is shared,
    // even between a neuron and a synapse. Here that is 18 neurons and 62 synapses.
    std::set<Guid> ids;
    std::size_t objects = 0;
    for (const NeuronList* layer : Layers(net))
        for (const auto& n : *layer) {
            ids.insert(n->Id);
            ++objects;
            for (const auto& s : n->InputSynapses) {
                ids.insert(s->Id);
                ++objects;
            }
        }
    EXPECT_EQ(ids.size(), objects);
    const std::string text = net.InputLayer[0]->Id.ToString();
    EXPECT_EQ(text.size(), 36u);
    // Index 14 is the first digit of the third group, after 8 digits, a dash, 4 digits and another
    // dash.
    EXPECT_EQ(text[14], '4'); // version 4 layout
}

// How many units in the last place `value` lies from `exact`.
double Ulps(double value, long double exact) {
    const double nearest = static_cast<double>(exact);
    const double ulp = std::nextafter(std::fabs(nearest), INFINITY) - std::fabs(nearest);
    return static_cast<double>(std::fabs((static_cast<long double>(value) - exact) / ulp));
}

long double ExactSigmoid(double x) {
    return 1.0L / (std::exp(-static_cast<long double>(x)) + 1.0L);
}

TEST(SigmoidFunction, ClampsOutsideFortyFiveAndUsesTheFormulaInside) {
    EXPECT_EQ(Sigmoid::Output(-45.000001), 0.0);
    EXPECT_EQ(Sigmoid::Output(45.000001), 1.0);
    EXPECT_EQ(Sigmoid::Output(-1e300), 0.0);
    EXPECT_EQ(Sigmoid::Output(0.0), 0.5);
    EXPECT_GT(Sigmoid::Output(-45.0), 0.0);
    if constexpr (std::numeric_limits<long double>::digits >= 64)
        EXPECT_LE(Ulps(Sigmoid::Output(-45.0), ExactSigmoid(-45.0)), 2.5);
    EXPECT_TRUE(std::isnan(Sigmoid::Output(std::nan(""))));
    EXPECT_EQ(Sigmoid::Derivative(0.25), 0.75 * 0.25);
    EXPECT_EQ(Sigmoid::Derivative(1.0), 0.0);
}

// The exponential is our own (so that every build gives the same bits): it must be as
// good as a library's over the sigmoid's range, including where its table and its
// scaling change (multiples of ln 2 / 32), and the vector lanes must give the scalar's bits.
TEST(SigmoidFunction, OwnExponentialIsCorrectlyRoundedAlmostEverywhere) {
    if constexpr (std::numeric_limits<long double>::digits < 64) GTEST_SKIP() << "no wider reference";
    std::vector<double> xs;
    for (int k = -2077; k <= 2077; ++k) { // 2078 ln 2 / 32 is beyond 45
        const double edge = k * (std::log(2.0) / 32.0);
        xs.insert(xs.end(), {std::nextafter(edge, -INFINITY), edge, std::nextafter(edge, INFINITY)});
    }
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> range(-45.0, 45.0);
    for (int n = 0; n < 200000; ++n)
        xs.push_back(n % 2 ? range(rng) : range(rng) * 1e-3);
    double worstExp = 0.0, worstSigmoid = 0.0;
    for (double x : xs) {
        worstExp = std::max(worstExp, Ulps(Exponential::Exp<double, std::uint64_t>(x),
                                           std::exp(static_cast<long double>(x))));
        worstSigmoid = std::max(worstSigmoid, Ulps(Sigmoid::Output(x), ExactSigmoid(x)));
    }
    EXPECT_LT(worstExp, 0.6);
    EXPECT_LT(worstSigmoid, 2.5); // the division and the + 1 round too

    using LayerKernels::Vec4;
    for (std::size_t k = 0; k + 4 <= xs.size(); k += 97) {
        const Vec4 lanes = LayerKernels::SigmoidOutputs(Vec4{xs[k], xs[k + 1], -xs[k + 2], xs[k + 3] * 3.0});
        EXPECT_EQ(lanes[0], Sigmoid::Output(xs[k]));
        EXPECT_EQ(lanes[1], Sigmoid::Output(xs[k + 1]));
        EXPECT_EQ(lanes[2], Sigmoid::Output(-xs[k + 2]));
        EXPECT_EQ(lanes[3], Sigmoid::Output(xs[k + 3] * 3.0)); // some beyond ±45
    }
    const Vec4 edges = LayerKernels::SigmoidOutputs(Vec4{-45.000001, 45.000001, std::nan(""), -0.0});
    EXPECT_EQ(edges[0], 0.0);
    EXPECT_EQ(edges[1], 1.0);
    EXPECT_TRUE(std::isnan(edges[2]));
    EXPECT_EQ(edges[3], 0.5);
}

// Hand-worked values for one output neuron fed by two inputs.
TEST(NeuronArithmetic, ValueGradientAndUpdateFollowTheFormulas) {
    NeuronList inputs;
    inputs.push_back(std::make_unique<Neuron>());
    inputs.push_back(std::make_unique<Neuron>());
    // Building a neuron from a list creates its input synapses and also registers them in the
    // output lists of the neurons below, which the hidden gradient at the end of this test depends
    // on.
    Neuron out(inputs);
    ASSERT_EQ(out.InputSynapses.size(), 2u);
    EXPECT_EQ(inputs[1]->OutputSynapses.at(0), out.InputSynapses[1].get());
    inputs[0]->Value = 1.0;
    inputs[1]->Value = 2.0;
    out.InputSynapses[0]->Weight = 0.5;
    out.InputSynapses[1]->Weight = -0.25;
    out.Bias = 0.1;

    const double v = Sigmoid::Output(0.1); // 0.5 * 1 - 0.25 * 2 = 0
    EXPECT_EQ(out.CalculateValue(), v);
    EXPECT_EQ(out.CalculateError(0.75), 0.75 - v);
    // The error (1 - v) times the slope v * (1 - v). The expected values keep this grouping
    // because they are compared exactly, and another grouping could round differently.
    const double g = (1.0 - v) * (v * (1.0 - v));
    EXPECT_EQ(out.CalculateGradient(1.0), g);

    // Non-zero earlier steps make the momentum term visible: they add 0.125 * 0.9 to the weight
    // and -0.5 * 0.9 to the bias. The other synapse keeps its delta of 0 for contrast.
    out.InputSynapses[1]->WeightDelta = 0.125;
    out.BiasDelta = -0.5;
    out.UpdateWeights(0.4, 0.9);
    // The stored delta is only the new gradient step. Momentum is applied to the bias but not
    // saved, so a step carries over to the next update and no further.
    EXPECT_EQ(out.BiasDelta, g * 0.4);
    EXPECT_EQ(out.Bias, 0.1 + (-0.5 * 0.9 + g * 0.4));
    EXPECT_EQ(out.InputSynapses[0]->WeightDelta, (g * 0.4) * 1.0);
    EXPECT_EQ(out.InputSynapses[0]->Weight, 0.5 + (0.0 * 0.9 + (g * 0.4) * 1.0));
    EXPECT_EQ(out.InputSynapses[1]->WeightDelta, (g * 0.4) * 2.0);
    EXPECT_EQ(out.InputSynapses[1]->Weight, -0.25 + (0.125 * 0.9 + (g * 0.4) * 2.0));

    // A hidden neuron sums gradient * weight over the synapses it feeds.
    inputs[1]->CalculateGradient();
    // This value is the 2.0 set by hand and not a sigmoid output, so the slope factor is 2 * (1 -
    // 2) = -2. The weight in the sum is the one already changed by UpdateWeights.
    const double hv = inputs[1]->Value;
    EXPECT_EQ(inputs[1]->Gradient, (0.0 + g * out.InputSynapses[1]->Weight) * (hv * (1.0 - hv)));
}

// Without momentum one example moves a weight by exactly (gradient * 0.4) * input and a
// bias by gradient * 0.4; with momentum the next example adds the previous step * 0.9.
TEST(NetworkTraining, OneExampleMovesWeightsByTheGradientStep) {
    for (const double momentum : {0.0, 0.9}) {
        // Passing nullopt keeps the default learning rate, the 0.4 used in the expected steps
        // below.
        Network net(3, {2}, 1, std::nullopt, momentum);
        std::vector<DataSet> one;
        one.emplace_back(std::vector<double>{0.5, -1.0, 2.0}, std::vector<double>{0.8});
        const double w = net.HiddenLayers[0][1]->InputSynapses[2]->Weight;
        const double b = net.OutputLayer[0]->Bias;
        net.Train(one, 1);
        // After a single example the gradients still hold what the update used, so the expected
        // step can be rebuilt from them. Input 2 of the example is 2.0, hence the factor in stepW.
        const double gh = net.HiddenLayers[0][1]->Gradient;
        const double go = net.OutputLayer[0]->Gradient;
        const double stepW = (gh * 0.4) * 2.0;
        EXPECT_EQ(net.HiddenLayers[0][1]->InputSynapses[2]->Weight, w + (0.0 * momentum + stepW));
        EXPECT_EQ(net.OutputLayer[0]->Bias, b + (0.0 * momentum + go * 0.4));

        const double w2 = net.HiddenLayers[0][1]->InputSynapses[2]->Weight;
        // The previous step has to be remembered from the first Train call to this one, or the
        // momentum term would vanish.
        net.Train(one, 1);
        EXPECT_EQ(net.HiddenLayers[0][1]->InputSynapses[2]->Weight,
                  w2 + (stepW * momentum + (net.HiddenLayers[0][1]->Gradient * 0.4) * 2.0));
    }
}

TEST(NetworkTraining, LimitsThatTrainNothingLeaveEveryFieldUnchanged) {
    Network net(3, {4}, 2);
    const auto data = MakeExamples(3, 2, 10, 1);
    const auto before = Snapshot(net);
    // The type of the limit selects the overload: an int is a number of passes, a double is a mean
    // error to reach. So 1.0 below does not mean one pass.
    net.Train(data, 0);
    net.Train(data, -5);
    net.Train(data, 1.0);
    net.Train(data, 3.5);
    net.Train(std::vector<DataSet>{}, 10);
    EXPECT_EQ(Snapshot(net), before);

    // The error is taken as 1.0 before the first pass, so limits of 1.0 and 3.5 are already met,
    // while 0.99 forces at least one pass.
    net.Train(data, 0.99);
    EXPECT_NE(Snapshot(net), before);
}

TEST(NetworkTraining, MinimumErrorRunsUntilTheMeanErrorIsLowEnough) {
    Network net(2, {3}, 1);
    std::vector<DataSet> data;
    data.emplace_back(std::vector<double>{0.0, 1.0}, std::vector<double>{0.5});
    data.emplace_back(std::vector<double>{1.0, 0.0}, std::vector<double>{0.5});
    net.Train(data, 0.01);
    double sum = 0;
    // Training measured its mean while the weights were still moving from example to example. Here
    // they stay fixed, so the result can differ a little and the bound is 0.05 and not 0.01.
    for (const auto& d : data) {
        net.ForwardPropagate(d.Values);
        sum += net.CalculateError(d.Targets);
    }
    EXPECT_LT(sum / 2, 0.05);
}

TEST(NetworkCompute, ReturnsANewArrayAndChangesOnlyValues) {
    Network net(3, {4, 2}, 2);
    const std::vector<double> inputs{0.3, -0.2, 0.9};
    auto before = Snapshot(net);
    auto first = net.Compute(inputs);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0], net.OutputLayer[0]->Value);
    EXPECT_EQ(first[1], net.OutputLayer[1]->Value);
    EXPECT_EQ(net.InputLayer[2]->Value, 0.9);

    // Writing to the returned vector must reach neither the output neuron nor the result of the
    // next call.
    first[0] = 123.0;
    EXPECT_NE(net.OutputLayer[0]->Value, 123.0);
    const auto second = net.Compute(inputs);
    EXPECT_NE(second[0], 123.0);
    EXPECT_EQ(second[1], first[1]);

    // Only Value fields differ from the state before.
    for (const NeuronList* layer : Layers(net))
        for (const auto& n : *layer)
            n->Value = 0.0;
    // The snapshot was taken from a new network, whose values are all 0.0, so zeroing them
    // restores it exactly if nothing else was touched.
    EXPECT_EQ(Snapshot(net), before);
}

TEST(NetworkCompute, ExtraInputsAreIgnored) {
    Network net(2, {3}, 1);
    const auto exact = net.Compute(std::vector<double>{0.4, 0.6});
    const auto longer = net.Compute(std::vector<double>{0.4, 0.6, 99.0, -7.0});
    EXPECT_EQ(exact, longer);
}

TEST(NetworkError, SumsAbsoluteDifferencesOfTheOutputs) {
    Network net(1, {1}, 2);
    net.OutputLayer[0]->Value = 0.75;
    net.OutputLayer[1]->Value = 0.25;
    // |1 - 0.75| + |0 - 0.25| = 0.5. In the second call both differences are 0.25, and the third
    // target has no output neuron and is ignored.
    EXPECT_EQ(net.CalculateError(std::vector<double>{1.0, 0.0}), 0.5);
    EXPECT_EQ(net.CalculateError(std::vector<double>{0.5, 0.5, 7.0}), 0.5);
}

} // namespace
} // namespace neural_test
