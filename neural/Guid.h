#pragma once
// A 128-bit random identifier (version 4 layout) given to every neuron and synapse.
// Nothing in the game reads it; it exists so that objects can be told apart in logs
// and tools. Identifiers come from their own source, never from the network's weight
// generator, so making them does not disturb the sequence of weight draws.
#include <compare>
#include <cstdint>
#include <string>

namespace NeuralNetwork::NetworkModels {

struct Guid {
    std::uint64_t High = 0;
    std::uint64_t Low = 0;

    // A new random identifier (a repeat within a run is as unlikely as for any random
    // 122-bit value). Thread-safe and lock-free.
    static Guid NewGuid();

    // The usual 8-4-4-4-12 lower-case hexadecimal form.
    std::string ToString() const;

    friend auto operator<=>(const Guid&, const Guid&) = default;
};

} // namespace NeuralNetwork::NetworkModels
