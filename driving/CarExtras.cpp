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

void TouchPedals::Update() {
    float v = 0.f;
    if (gas && gas->held()) v += 1.f;
    if (brake && brake->held()) v -= 1.f;
    // Only while a pedal is used, so the keyboard and other axis sources are left alone.
    if (v != 0.f || m_wrote) Engine::Current().input().SetVirtualAxis("Vertical", v);
    m_wrote = v != 0.f;
}

} // namespace driving
