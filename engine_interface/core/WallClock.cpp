/*
 * Reads the system clock until Set or Advance stores a time in one process-wide optional, which
 * then answers until UseSystem clears it.
 */
#include "engine_interface/core/WallClock.h"

#include <chrono>

namespace eng {

namespace {

std::optional<std::int64_t>& SetTime() {
    static std::optional<std::int64_t> t;
    return t;
}

} // namespace

std::int64_t WallClock::NowSeconds() {
    if (SetTime()) return *SetTime();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void WallClock::Set(std::int64_t secondsSinceEpoch) {
    SetTime() = secondsSinceEpoch;
}

void WallClock::Advance(std::int64_t seconds) {
    // With 1000 set, Advance(60) stores 1060, and time then stands still between calls.
    SetTime() = NowSeconds() + seconds;
}

void WallClock::UseSystem() {
    SetTime().reset();
}

} // namespace eng
