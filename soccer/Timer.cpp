#include "soccer/Timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine_interface/core/Engine.h"
#include "soccer/InGameState_Script.h"

namespace soccer {

float Timer::Realtime = 0.f;
float Timer::time = 0.f;
int Timer::chosenTime = Timer::kDefaultChosenTime;

void Timer::Awake() {
    Realtime = 0.f;
    time = 0.f;
}

bool ClockRunsIn(InGameState s) {
    switch (s) {
    case InGameState::KICK_OFF0:
    case InGameState::KICK_OFF:
    case InGameState::KICK_OFF2:
    case InGameState::GOAL:
    case InGameState::CELEBRATING:
    case InGameState::MetaEnded:
        return false;
    default:
        return true;
    }
}

void Timer::Start() {
    if (!flow) flow.Reset(eng::FindObjectOfType<InGameState_Script>());
    InvokeRepeating(&Timer::tiktok, kFirstTickSeconds, kTickSeconds);
}

void Timer::StartCountingKickOff() {
    pauseTimer = false;
    time = 0.f;
}

void Timer::StartCounting() {
    pauseTimer = false;
}

float Timer::UnitsPerTick(int chosenSeconds) {
    const int c = chosenSeconds > 0 ? chosenSeconds : kDefaultChosenTime;
    // At 300 seconds a tick adds 10800 * 0.4 / 300 = 14.4 units, or 7.2 displayed seconds.
    return kUnitsPerMatch * kTickSeconds / static_cast<float>(c);
}

std::string Timer::Format(float minutesShown, float secondsShown) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld : %02ld", std::lround(minutesShown), std::lround(secondsShown));
    return buf;
}

std::string Timer::Shown(float clockUnits) {
    const float units = std::max(0.f, clockUnits);
    const float wholeMinutes = std::floor(units / kUnitsPerMinute);
    // 150 units give minute 1 with 30 units left, so 15 seconds: "01 : 15".
    const float wholeSeconds = std::floor((units - wholeMinutes * kUnitsPerMinute) / 2.f);
    return Format(wholeMinutes, std::min(wholeSeconds, 59.f));
}

void Timer::tiktok() {
    if (pauseTimer || (flow && !ClockRunsIn(flow->state))) return;
    Realtime = minutes;
    time += UnitsPerTick(chosenTime);
    minutes = std::floor(time / 60.f) * 0.5f;
    seconds = std::fmod(time, 60.f);
    if (timerLabel) timerLabel->text = Shown(time);
}

} // namespace soccer
