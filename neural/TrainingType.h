#pragma once
// How a brain limits the training of its network. The network never reads it; the
// caller picks one of the two Network::Train overloads with it.

namespace NeuralNetwork::NetworkModels {

enum class TrainingType : int {
    Epoch = 0,        // a fixed number of passes over the examples
    MinimumError = 1, // passes until the mean error of a pass is small enough
};

} // namespace NeuralNetwork::NetworkModels
