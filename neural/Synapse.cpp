/*
 * Creates a connection with plain pointers to both neurons, which must exist whenever it is
 * followed.
 */
#include "neural/Synapse.h"

#include "neural/Network.h"

namespace NeuralNetwork::NetworkModels {

Synapse::Synapse(Neuron& inputNeuron, Neuron& outputNeuron)
    : Id(Guid::NewGuid()), InputNeuron(&inputNeuron), OutputNeuron(&outputNeuron),
      Weight(Network::GetRandom()) {}

} // namespace NeuralNetwork::NetworkModels
