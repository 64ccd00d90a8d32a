/*
 * Does the arithmetic of a single unit: output from the layer below, gradient from a target or the
 * layer above, then a weight step. Each stage reads what the previous one stored, so they run in
 * that order.
 */
#include "neural/Neuron.h"

#include "neural/Network.h"
#include "neural/Sigmoid.h"

namespace NeuralNetwork::NetworkModels {

Neuron::Neuron() : Id(Guid::NewGuid()), Bias(Network::GetRandom()) {}

Neuron::Neuron(std::span<const std::unique_ptr<Neuron>> inputNeurons) : Neuron() {
    InputSynapses.reserve(inputNeurons.size());
    for (const auto& inputNeuron : inputNeurons) {
        auto synapse = std::make_unique<Synapse>(*inputNeuron, *this);
        // Taken before the move empties the pointer; the synapse itself stays where it is.
        inputNeuron->OutputSynapses.push_back(synapse.get());
        InputSynapses.push_back(std::move(synapse));
    }
}

double Neuron::CalculateValue() {
    double sum = 0.0;
    for (const auto& synapse : InputSynapses)
        sum += synapse->Weight * synapse->InputNeuron->Value;
    Value = Sigmoid::Output(sum + Bias);
    return Value;
}

double Neuron::CalculateError(double target) const {
    return target - Value;
}

double Neuron::CalculateGradient(std::optional<double> target) {
    const double v = Value;
    if (target) {
        // With a target of 0.75 and v of 0.5 this is 0.25 * 0.25 = 0.0625.
        Gradient = (*target - v) * (v * (1.0 - v));
        return Gradient;
    }
    double sum = 0.0;
    for (const Synapse* synapse : OutputSynapses)
        sum += synapse->OutputNeuron->Gradient * synapse->Weight;
    Gradient = sum * (v * (1.0 - v));
    return Gradient;
}

void Neuron::UpdateWeights(double learnRate, double momentum) {
    const double previousBias = BiasDelta;
    BiasDelta = Gradient * learnRate;
    // With rate 0.3, momentum 0.6, Gradient 0.1 and a previous step of 0.05, Bias grows by 0.03 +
    // 0.03 = 0.06, while BiasDelta keeps 0.03.
    Bias = Bias + (previousBias * momentum + BiasDelta);
    for (const auto& synapse : InputSynapses) {
        const double previous = synapse->WeightDelta;
        synapse->WeightDelta = (Gradient * learnRate) * synapse->InputNeuron->Value;
        synapse->Weight = synapse->Weight + (previous * momentum + synapse->WeightDelta);
    }
}

} // namespace NeuralNetwork::NetworkModels
