#include "engine_interface/core/Random.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// xoshiro128** state, seeded through splitmix64.
std::uint32_t g_s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u};

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
} // namespace

void Random::InitState(std::uint64_t seed) {
    std::uint64_t a = SplitMix(seed), b = SplitMix(seed);
    g_s[0] = static_cast<std::uint32_t>(a);
    g_s[1] = static_cast<std::uint32_t>(a >> 32);
    g_s[2] = static_cast<std::uint32_t>(b);
    g_s[3] = static_cast<std::uint32_t>(b >> 32);
    // An all-zero state would stay zero forever, since shifts, xors and rotations of zero give
    // zero.
    if ((g_s[0] | g_s[1] | g_s[2] | g_s[3]) == 0) g_s[0] = 1;
}

std::uint32_t Random::NextU32() {
    std::uint32_t result = Rotl(g_s[1] * 5, 7) * 9;
    std::uint32_t t = g_s[1] << 9;
    g_s[2] ^= g_s[0];
    g_s[3] ^= g_s[1];
    g_s[1] ^= g_s[2];
    g_s[0] ^= g_s[3];
    g_s[2] ^= t;
    g_s[3] = Rotl(g_s[3], 11);
    return result;
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps reach exactly 0 and exactly 1.
    return static_cast<float>(NextU32() >> 8) / 16777215.f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracted in 64 bits because the span can exceed an int. Multiplying and keeping the upper
    // 32 bits scales the draw: for Range(0, 6), 0x80000000 gives 3 and the largest draw gives 5.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min +
                            static_cast<std::int64_t>((static_cast<std::uint64_t>(NextU32()) * span) >> 32));
}

Vector3 Random::OnUnitSphere() {
    float z = Range(-1.f, 1.f);
    float a = Range(0.f, 6.2831853f);
    float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

Vector3 Random::InsideUnitSphere() {
    // Volume grows with the cube of the radius, so a Value of 0.125 must give radius 0.5; without
    // the root, points would crowd the centre.
    return OnUnitSphere() * std::cbrt(Value());
}

Vector2 Random::InsideUnitCircle() {
    float a = Range(0.f, 6.2831853f);
    // Likewise for area: a Value of 0.25 gives radius 0.5.
    float r = std::sqrt(Value());
    return {r * std::cos(a), r * std::sin(a)};
}

} // namespace eng
