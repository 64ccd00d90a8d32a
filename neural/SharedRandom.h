#pragma once
// The one pseudo-random generator every network of the process draws its initial
// weights and biases from. Several brains build their networks on their own training
// threads at the same time, so every draw takes a lock.
#include <cstdint>
#include <mutex>
#include <random>

namespace NeuralNetwork::NetworkModels {

class SharedRandom {
public:
    // Seeded from the clock and the system's entropy source: two runs differ.
    SharedRandom();
    SharedRandom(const SharedRandom&) = delete;
    SharedRandom& operator=(const SharedRandom&) = delete;

    // A uniform draw in [0, 1), with 53 random bits (never 1).
    double NextDouble();

    // Restarts the sequence; for tests and repeatable headless runs only.
    void Seed(std::uint64_t seed);

private:
    std::mutex m_mutex;
    std::mt19937_64 m_engine;
};

} // namespace NeuralNetwork::NetworkModels
