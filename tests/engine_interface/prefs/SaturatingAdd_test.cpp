// Adding to a stored 32-bit value holds it to the range at both ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine_interface/prefs/SaturatingAdd.h"

TEST(SaturatingAdd, HoldsTheSumToThe32BitRange) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // Adding this to kMax overflows even 64 bits, so widening the first operand is not enough.
    constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();
    // kMax - 4999 plus 5000 is one past the top and is held at kMax, while kMax - 5000 plus 4999
    // fits and gives kMax - 1.
    struct Case {
        std::int32_t a;
        std::int64_t b;
        std::int32_t sum;
    } cases[] = {
        {4000, 5000, 9000},        {kMax, 1, kMax},
        {kMax - 4999, 5000, kMax}, {kMax - 5000, 4999, kMax - 1},
        {kMin, -1, kMin},          {-5, -kHuge, kMin},
        {kMax, kHuge, kMax},       {kMin, kHuge, kMax},
        {kMax, -kHuge - 1, kMin},  {kMax, std::int64_t{kMin}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}
