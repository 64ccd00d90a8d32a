#include "engine_interface/core/Time.h"

#include <algorithm>

#include "engine_interface/core/Engine.h"

namespace eng {

static TimeState& T() {
    return Engine::Current().time();
}

float Time::deltaTime() {
    const TimeState& t = T();
    if (t.inPausedHook) return std::min(t.unscaledDeltaTime, t.maximumDeltaTime);
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(T().inFixedStep ? T().fixedTime : T().gameTime);
}
double Time::timeAsDouble() {
    return T().inFixedStep ? T().fixedTime : T().gameTime;
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
float Time::fixedTime() {
    return static_cast<float>(T().fixedTime);
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float s) {
    if (s > 0.f) T().fixedDeltaTime = s;
}
float Time::timeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float s) {
    T().timeScale = s < 0.f ? 0.f : s;
}
bool Time::paused() {
    return T().paused;
}
void Time::SetPaused(bool paused) {
    T().paused = paused;
}
std::int64_t Time::frameCount() {
    return T().frameCount;
}
int Time::targetFrameRate() {
    return T().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    T().targetFrameRate = fps;
}

} // namespace eng
