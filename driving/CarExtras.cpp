#include "driving/CarExtras.h"

#include <cmath>

#include "driving/carController.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Time.h"

namespace driving {

using namespace eng;

void EngineSound::Start() {
    m_source = Ref<AudioSource>(GetComponent<AudioSource>());
    if (m_source && m_source->clip && !m_source->isPlaying()) m_source->Play();
}

void EngineSound::Update() {
    if (!car || !m_source) return;
    float share =
        car->maxGearChangeRPM > 0.f ? Clamp01(std::fabs(car->engineRPM) / car->maxGearChangeRPM) : 0.f;
    m_source->pitch = idlePitch + (maxPitch - idlePitch) * share;
}

void NitroFlame::Update() {
    if (!car || !flame) return;
    const bool on = car->isBoosting;
    if (flame->activeSelf() != on) flame->SetActive(on);
    if (!on) return;
    // A flicker from the frame count: the same on every run.
    const float f = 0.75f + 0.25f * std::sin(static_cast<float>(Time::frameCount()) * 1.7f);
    flame->transform().SetLocalScale(Vector3(scale.x, scale.y * f, scale.z)); // its length flickers
}

void TouchPedals::Update() {
    float v = 0.f;
    if (gas && gas->held()) v += 1.f;
    if (brake && brake->held()) v -= 1.f;
    // Only while a pedal is used, so the keyboard and other axis sources are left alone.
    if (v != 0.f || m_wrote) Engine::Current().input().SetVirtualAxis("Vertical", v);
    m_wrote = v != 0.f;
}

} // namespace driving
