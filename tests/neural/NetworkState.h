#pragma once
// Reading and copying the whole state of a network through its public fields.
#include <bit>
#include <cstdint>
#include <vector>

#include "neural/Neural.h"

namespace neural_test {

using namespace NeuralNetwork::NetworkModels;

inline std::vector<const NeuronList*> Layers(const Network& net) {
    std::vector<const NeuronList*> layers{&net.InputLayer};
    for (const auto& h : net.HiddenLayers)
        layers.push_back(&h);
    layers.push_back(&net.OutputLayer);
    return layers;
}

// Every field that training or computing may change, as raw bits (so -0 differs from
// +0 and NaN equals itself), plus the two rates.
inline std::vector<std::uint64_t> Snapshot(const Network& net) {
    std::vector<std::uint64_t> bits;
    auto add = [&bits](double x) { bits.push_back(std::bit_cast<std::uint64_t>(x)); };
    add(net.LearnRate);
    add(net.Momentum);
    for (const NeuronList* layer : Layers(net))
        for (const auto& n : *layer) {
            add(n->Bias);
            add(n->BiasDelta);
            add(n->Gradient);
            add(n->Value);
            for (const auto& s : n->InputSynapses) {
                add(s->Weight);
                add(s->WeightDelta);
            }
        }
    return bits;
}

// Copies all values of `from` into `to`, which has the same layer sizes.
inline void CopyState(const Network& from, Network& to) {
    to.LearnRate = from.LearnRate;
    to.Momentum = from.Momentum;
    const auto a = Layers(from);
    const auto b = Layers(to);
    for (std::size_t l = 0; l < a.size(); ++l)
        for (std::size_t j = 0; j < a[l]->size(); ++j) {
            const Neuron& src = *(*a[l])[j];
            Neuron& dst = *(*b[l])[j];
            dst.Bias = src.Bias;
            dst.BiasDelta = src.BiasDelta;
            dst.Gradient = src.Gradient;
            dst.Value = src.Value;
            for (std::size_t i = 0; i < src.InputSynapses.size(); ++i) {
                dst.InputSynapses[i]->Weight = src.InputSynapses[i]->Weight;
                dst.InputSynapses[i]->WeightDelta = src.InputSynapses[i]->WeightDelta;
            }
        }
}

} // namespace neural_test
