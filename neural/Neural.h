#pragma once
// neural/ is the computer drivers' brain: a small feed-forward network of sigmoid units
// trained by online back-propagation with momentum (Network, Neuron, Synapse, DataSet,
// Sigmoid, TrainingType in NeuralNetwork::NetworkModels). It is pure logic with no
// engine dependency. A brain builds one network per computer car, trains it on its own
// thread at race start from recorded driving examples, then asks it for a steering
// value every frame.
//
// How the pieces meet: Network owns its layers of Neuron; each Neuron owns the Synapse
// objects that feed it and points at the ones it feeds. Training copies that graph into
// a compact layout (LayeredTrainer) and writes it back, with bit-identical results. All
// weight draws go through one locked, process-wide generator (SharedRandom).
#include "neural/DataSet.h"
#include "neural/Network.h"
#include "neural/Neuron.h"
#include "neural/Sigmoid.h"
#include "neural/Synapse.h"
#include "neural/TrainingType.h"
