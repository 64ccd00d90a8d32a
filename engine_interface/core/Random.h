#pragma once
// Seedable uniform random numbers. One process-wide generator on the main thread, as game
// logic expects: same seed, same sequence.
#include <cstdint>

#include "engine_interface/core/Math.h"

namespace eng {

class Random {
public:
    static void InitState(std::uint64_t seed);
    static float Value();                     // 0..1, both ends included
    static float Range(float min, float max); // min..max, both ends included
    static int Range(int min, int max);       // min..max-1; min when max <= min
    static Vector3 InsideUnitSphere();
    static Vector2 InsideUnitCircle();
    static Vector3 OnUnitSphere();
    static std::uint32_t NextU32();
};

} // namespace eng
