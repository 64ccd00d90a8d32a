#pragma once
// Increasing a stored counter or wallet: stored ints are 32-bit, and a profile at the top of the
// range (a hand-edited store, years of play) must stay at the top, not wrap to a negative value.
// Every place that adds to a stored value adds through this.
#include <cstdint>
#include <limits>

namespace eng {

// a + b, held to the 32-bit range instead of overflowing (b may be negative: a spend).
constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // b alone may be far outside the 32-bit range: a step of the range's whole width already
    // takes any a to the far end, and keeps the 64-bit sum from overflowing.
    constexpr std::int64_t width = hi - lo;
    const std::int64_t step = b < -width ? -width : (b > width ? width : b);
    const std::int64_t sum = static_cast<std::int64_t>(a) + step;
    return static_cast<std::int32_t>(sum < lo ? lo : (sum > hi ? hi : sum));
}

} // namespace eng
