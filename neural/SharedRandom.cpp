#include "neural/SharedRandom.h"

#include <chrono>

namespace NeuralNetwork::NetworkModels {

SharedRandom::SharedRandom() {
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::seed_seq seq{static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now >> 32), device(),
                      device()};
    m_engine.seed(seq);
}

double SharedRandom::NextDouble() {
    std::uint64_t bits;
    {
        std::lock_guard lock(m_mutex);
        bits = m_engine();
    }
    // The top 53 bits scaled by 2^-53: exactly representable, always below 1. (The
    // library's uniform_real_distribution can round up to 1.0.)
    return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

void SharedRandom::Seed(std::uint64_t seed) {
    std::lock_guard lock(m_mutex);
    m_engine.seed(seed);
}

} // namespace NeuralNetwork::NetworkModels
