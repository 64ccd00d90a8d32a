#pragma once
// One sigmoid unit. A neuron owns the synapses that feed it (InputSynapses) and refers
// to the ones it feeds (OutputSynapses), which the neurons above own; the network owns
// every neuron through its layer lists, and so, as a whole, every synapse.
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "neural/Guid.h"
#include "neural/Synapse.h"

namespace NeuralNetwork::NetworkModels {

class Neuron;
using NeuronList = std::vector<std::unique_ptr<Neuron>>;

class Neuron {
public:
    // New identifier, no synapses, Bias drawn from the shared generator.
    Neuron();
    // As above, then one new synapse per input neuron, in sequence order: each draws
    // its weight and is appended to that neuron's OutputSynapses, then to this
    // neuron's InputSynapses. The input neurons must outlive this one.
    explicit Neuron(std::span<const std::unique_ptr<Neuron>> inputNeurons);
    // Other objects point at a neuron: it never moves.
    Neuron(const Neuron&) = delete;
    Neuron& operator=(const Neuron&) = delete;

    Guid Id;
    std::vector<std::unique_ptr<Synapse>> InputSynapses; // in the order of the layer below
    std::vector<Synapse*> OutputSynapses;                // in the order the layer above was built
    double Bias;                                         // -1..1 when drawn; unused on input neurons
    double BiasDelta = 0;                                // the last bias change made from the gradient alone
    double Gradient = 0;                                 // error signal of the last backward pass
    double Value = 0; // output of the last forward pass, 0..1 (inputs: as given)

    // Sum of Weight * InputNeuron.Value in synapse order, from 0; Value = sigmoid of
    // that sum plus Bias. Stores and returns Value.
    double CalculateValue();
    // target - Value.
    double CalculateError(double target) const;
    // With a target (output neuron): (target - v) * (v * (1 - v)). Without (hidden
    // neuron): the sum, from 0 in OutputSynapses order, of OutputNeuron.Gradient * Weight,
    // times (v * (1 - v)). Stores and returns Gradient.
    double CalculateGradient(std::optional<double> target = std::nullopt);
    // Moves Bias and every input weight by the new gradient step plus momentum times
    // the previous gradient step, and keeps the new step in the deltas.
    void UpdateWeights(double learnRate, double momentum);
};

} // namespace NeuralNetwork::NetworkModels
