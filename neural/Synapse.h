#pragma once
// One weighted connection from a neuron of a lower layer to a neuron of the layer above.
#include "neural/Guid.h"

namespace NeuralNetwork::NetworkModels {

class Neuron;

class Synapse {
public:
    // Stores both ends and draws the weight from the shared generator. It does not add
    // itself to either neuron's lists: the neuron that owns it does that.
    Synapse(Neuron& inputNeuron, Neuron& outputNeuron);
    Synapse(const Synapse&) = delete;
    Synapse& operator=(const Synapse&) = delete;

    Guid Id;
    Neuron* InputNeuron;    // the lower end (not owned)
    Neuron* OutputNeuron;   // the upper end, which owns this synapse (not owned here)
    double Weight;          // -1..1 when drawn; unbounded once trained
    double WeightDelta = 0; // the last change made from the gradient alone (no momentum)
};

} // namespace NeuralNetwork::NetworkModels
