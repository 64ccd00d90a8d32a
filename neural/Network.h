#pragma once
// A fully connected feed-forward network of sigmoid neurons, trained online by
// back-propagation with momentum. The object graph (layers of neurons, neurons holding
// their synapses) is the network's state and stays readable and writable between
// calls; training copies it into a compact layout, runs there and writes it back, with
// every floating-point operation in the same order as the per-neuron operations.
//
// One thread at a time may use a network. Errors are std::out_of_range for arrays that
// are too short and std::invalid_argument for training to an error over no examples;
// in both cases the network is left as it was.
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

#include "neural/DataSet.h"
#include "neural/Neuron.h"
#include "neural/SharedRandom.h"

namespace NeuralNetwork::NetworkModels {

class Network {
public:
    // Layers are built in order (input, hidden first to last, output), each neuron
    // drawing its bias and then one weight per neuron of the layer below, so the draws
    // follow that order. Negative sizes build empty layers. Throws std::out_of_range when
    // hiddenSizes is empty (before drawing anything).
    Network(int inputSize, const std::vector<int>& hiddenSizes, int outputSize,
            std::optional<double> learnRate = std::nullopt, std::optional<double> momentum = std::nullopt);

    double LearnRate; // 0.4 unless given
    double Momentum;  // 0.9 unless given; 0 turns momentum off
    NeuronList InputLayer;
    std::vector<NeuronList> HiddenLayers; // first hidden layer first
    NeuronList OutputLayer;

    // numEpochs passes over dataSets in list order (none when numEpochs <= 0), one
    // forward and one backward pass per example. Returns before the next example once
    // `stop` is requested.
    void Train(std::span<const DataSet> dataSets, int numEpochs, std::stop_token stop = {});
    // Passes until the mean error of a pass (each example's error measured before its
    // own update) is at most minimumError; at most 2147483647 passes, none when
    // minimumError >= 1. Honours `stop` like the overload above.
    void Train(std::span<const DataSet> dataSets, double minimumError, std::stop_token stop = {});

    // Sets the input values (extra inputs ignored) and computes every hidden and output
    // neuron, layer by layer.
    void ForwardPropagate(std::span<const double> inputs);
    // Gradients of the outputs, then of the hidden layers from the last to the first
    // (all from unchanged weights), then the weight updates; uses the values of the
    // preceding forward pass.
    void BackPropagate(std::span<const double> targets);
    // A forward pass; returns a new array with the output values in output-layer order.
    std::vector<double> Compute(std::span<const double> inputs);
    // Sum over the outputs of |target - Value| (not squared), from the last forward pass.
    double CalculateError(std::span<const double> targets) const;

    // A uniform draw in [-1, 1) from the shared generator: (r + r) - 1.
    static double GetRandom();
    // The process-wide generator, made on first use.
    static SharedRandom& Random();

private:
    void CheckInputs(std::span<const double> inputs) const;
    void CheckTargets(std::span<const double> targets) const;
    void CheckExamples(std::span<const DataSet> dataSets) const;
};

} // namespace NeuralNetwork::NetworkModels
