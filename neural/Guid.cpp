#include "neural/Guid.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>

namespace NeuralNetwork::NetworkModels {
namespace {

// splitmix64 is a bijection of 64-bit values, so distinct counter values give distinct
// halves; the per-process salt makes two runs give different identifiers.
std::uint64_t Mix(std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t ProcessSalt() {
    static const std::uint64_t salt = [] {
        std::random_device device;
        const auto now =
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        return (static_cast<std::uint64_t>(device()) << 32 ^ device()) ^ Mix(now);
    }();
    return salt;
}

std::atomic<std::uint64_t> s_counter{0};

} // namespace

Guid Guid::NewGuid() {
    const std::uint64_t n = s_counter.fetch_add(1, std::memory_order_relaxed);
    const std::uint64_t salt = ProcessSalt();
    Guid id;
    // Both halves are mixed counter values; only the version nibble and the variant bits
    // are overwritten.
    id.High = (Mix(salt ^ n) & ~0xF000ull) | 0x4000ull;
    id.Low = (Mix(~salt + n) & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    return id;
}

std::string Guid::ToString() const {
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(High >> 32),
                  static_cast<unsigned>((High >> 16) & 0xFFFF), static_cast<unsigned>(High & 0xFFFF),
                  static_cast<unsigned>(Low >> 48), static_cast<unsigned long long>(Low & 0xFFFFFFFFFFFFull));
    return text;
}

} // namespace NeuralNetwork::NetworkModels
