#pragma once
// The wall clock, for the few things that follow real time rather than game time (a bonus that may
// be collected once every few hours). Game logic reads it only through here, so tests and headless
// runs can set it; nothing that plays a scene depends on it.
#include <cstdint>
#include <optional>

namespace eng {

struct WallClock {
    // Seconds since 1970-01-01 UTC: the set time when one is set, else the system's.
    static std::int64_t NowSeconds();
    static void Set(std::int64_t secondsSinceEpoch);
    static void Advance(std::int64_t seconds); // moves a set time on (sets it from the system's first)
    static void UseSystem();
};

} // namespace eng
