#pragma once
// One training example: the inputs of the input neurons and the wanted outputs.
#include <vector>

namespace NeuralNetwork::NetworkModels {

class DataSet {
public:
    // Takes the two arrays over (move them in: nothing is copied). The example owns
    // them, so it can never outlive its data; they must not change while training runs.
    DataSet(std::vector<double> values, std::vector<double> targets)
        : Values(std::move(values)), Targets(std::move(targets)) {}

    std::vector<double> Values;  // one per input neuron (extra ones are ignored)
    std::vector<double> Targets; // one per output neuron, 0..1 (extra ones are ignored)
};

} // namespace NeuralNetwork::NetworkModels
