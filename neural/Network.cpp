/*
 * Builds a layered graph of neurons and runs it in both directions. A forward pass fills the
 * neurons' values from the input side up; a backward pass turns those values and the targets into
 * gradients, then into weight changes. Training checks the examples first, then hands the work to
 * LayeredTrainer when the graph fits it, or otherwise drives the same passes through GraphSteps.
 * Error and backward steps read the values left by the latest forward pass, so that pass has to
 * come first.
 */
#include "neural/Network.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "neural/LayeredTrainer.h"
#include "neural/TrainingLoops.h"

namespace NeuralNetwork::NetworkModels {
namespace {

// A null inputs makes neurons without synapses, as the input layer needs. A zero or negative count
// adds nothing.
void AddNeurons(NeuronList& layer, int count, const NeuronList* inputs) {
    for (int i = 0; i < count; ++i)
        layer.push_back(inputs ? std::make_unique<Neuron>(*inputs) : std::make_unique<Neuron>());
}

// The per-neuron operations themselves, used when the graph no longer has the layered
// shape the fast trainer relies on (someone rewired synapses by hand).
class GraphSteps {
public:
    explicit GraphSteps(Network& network) : m_network(network) {}
    void Forward(const DataSet& example) { m_network.ForwardPropagate(example.Values); }
    void Backward(const DataSet& example) { m_network.BackPropagate(example.Targets); }
    double Error(const DataSet& example) const { return m_network.CalculateError(example.Targets); }
    // Nothing to write back here, because these steps change the neurons themselves and not a
    // copy.
    void Finish() {}

private:
    Network& m_network;
};

} // namespace

Network::Network(int inputSize, const std::vector<int>& hiddenSizes, int outputSize,
                 std::optional<double> learnRate, std::optional<double> momentum)
    : LearnRate(learnRate.value_or(0.4)), Momentum(momentum.value_or(0.9)) {
    if (hiddenSizes.empty())
        throw std::out_of_range("Network: hiddenSizes must hold at least one layer size");
    // Input neurons draw a bias too, so they take part in the draw sequence. Sizes 9, {8}, 1 take
    // 9 + 8 * (1 + 9) + (1 + 8) = 98 draws.
    AddNeurons(InputLayer, inputSize, nullptr);
    HiddenLayers.reserve(hiddenSizes.size());
    const NeuronList* below = &InputLayer;
    for (int size : hiddenSizes) {
        NeuronList layer;
        AddNeurons(layer, size, below);
        HiddenLayers.push_back(std::move(layer));
        // Points at the stored list, since the local one ends with this iteration. The neurons are
        // held by pointer, so the move leaves their addresses, and the synapses' links to them,
        // unchanged.
        below = &HiddenLayers.back();
    }
    AddNeurons(OutputLayer, outputSize, below);
}

void Network::Train(std::span<const DataSet> dataSets, int numEpochs, std::stop_token stop) {
    if (numEpochs <= 0 || dataSets.empty() || stop.stop_requested()) return;
    CheckExamples(dataSets);
    // Tested on each call, because the layers are public and may have been rewired since the last
    // one.
    if (LayeredTrainer::Fits(*this)) return LayeredTrainer(*this).TrainPasses(dataSets, numEpochs, stop);
    GraphSteps steps(*this);
    TrainPasses(steps, dataSets, numEpochs, stop);
}

void Network::Train(std::span<const DataSet> dataSets, double minimumError, std::stop_token stop) {
    if (dataSets.empty()) throw std::invalid_argument("Network: no examples to measure a mean error over");
    // Written as a negation so that a NaN limit returns here as well, just like 1 or more.
    if (!(1.0 > minimumError) || stop.stop_requested()) return;
    CheckExamples(dataSets);
    if (LayeredTrainer::Fits(*this)) return LayeredTrainer(*this).TrainToError(dataSets, minimumError, stop);
    GraphSteps steps(*this);
    TrainToError(steps, dataSets, minimumError, stop);
}

void Network::ForwardPropagate(std::span<const double> inputs) {
    CheckInputs(inputs);
    for (std::size_t k = 0; k < InputLayer.size(); ++k)
        InputLayer[k]->Value = inputs[k];
    // Each layer reads the values of the one below it, so the order cannot be changed.
    for (auto& layer : HiddenLayers)
        for (auto& neuron : layer)
            neuron->CalculateValue();
    for (auto& neuron : OutputLayer)
        neuron->CalculateValue();
}

void Network::BackPropagate(std::span<const double> targets) {
    CheckTargets(targets);
    for (std::size_t k = 0; k < OutputLayer.size(); ++k)
        OutputLayer[k]->CalculateGradient(targets[k]);
    // A hidden gradient sums the gradients of the neurons it feeds, so the layer above must be
    // finished first.
    for (auto layer = HiddenLayers.rbegin(); layer != HiddenLayers.rend(); ++layer)
        for (auto& neuron : *layer)
            neuron->CalculateGradient();
    // Updates wait until all gradients exist, because a hidden gradient also reads the weights
    // above it. Among themselves the updates may run in any order: each neuron changes only its
    // own bias and input weights.
    for (auto layer = HiddenLayers.rbegin(); layer != HiddenLayers.rend(); ++layer)
        for (auto& neuron : *layer)
            neuron->UpdateWeights(LearnRate, Momentum);
    for (auto& neuron : OutputLayer)
        neuron->UpdateWeights(LearnRate, Momentum);
}

std::vector<double> Network::Compute(std::span<const double> inputs) {
    ForwardPropagate(inputs);
    std::vector<double> outputs;
    outputs.reserve(OutputLayer.size());
    for (const auto& neuron : OutputLayer)
        outputs.push_back(neuron->Value);
    return outputs;
}

double Network::CalculateError(std::span<const double> targets) const {
    CheckTargets(targets);
    double sum = 0.0;
    // Absolute values keep opposite misses from cancelling: misses of 0.2 and -0.1 add up to 0.3,
    // not 0.1.
    for (std::size_t k = 0; k < OutputLayer.size(); ++k)
        sum += std::abs(OutputLayer[k]->CalculateError(targets[k]));
    return sum;
}

double Network::GetRandom() {
    const double r = Random().NextDouble();
    // Maps [0, 1) onto [-1, 1): 0.25 becomes -0.5 and 0.5 becomes 0.
    return (r + r) - 1.0;
}

SharedRandom& Network::Random() {
    // The language makes this initialisation happen once even when several threads arrive
    // together.
    static SharedRandom generator;
    return generator;
}

void Network::CheckInputs(std::span<const double> inputs) const {
    if (inputs.size() < InputLayer.size())
        throw std::out_of_range("Network: " + std::to_string(inputs.size()) + " inputs for " +
                                std::to_string(InputLayer.size()) + " input neurons");
}

void Network::CheckTargets(std::span<const double> targets) const {
    if (targets.size() < OutputLayer.size())
        throw std::out_of_range("Network: " + std::to_string(targets.size()) + " targets for " +
                                std::to_string(OutputLayer.size()) + " output neurons");
}

void Network::CheckExamples(std::span<const DataSet> dataSets) const {
    // Checked up front so that a bad example deep in the list cannot leave the network
    // half trained.
    for (const DataSet& example : dataSets) {
        CheckInputs(example.Values);
        CheckTargets(example.Targets);
    }
}

} // namespace NeuralNetwork::NetworkModels
