/*
 * Sets the hum's pitch from the body's level speed and its volume from the W and S keys.
 */
#include "water/HarbourMotorSound.h"

#include "engine_interface/input/Input.h"

namespace water {

void HarbourMotorSound::Start() {
    if (hum && hum->clip && !hum->isPlaying()) hum->Play();
}

void HarbourMotorSound::Update() {
    if (!hum || !body) return;
    eng::Vector3 v = body->velocity();
    v.y = 0.f;
    const float speed = eng::Clamp01(eng::Magnitude(v) / fullSpeed);
    const bool throttle = eng::Input::GetKey(eng::KeyCode::W) || eng::Input::GetKey(eng::KeyCode::S);
    // At 3 m/s of 6 this gives 0.7 + 0.8 * 0.5 = 1.1.
    hum->pitch = 0.7f + 0.8f * speed;
    hum->volume = throttle ? throttleVolume : idleVolume;
}

} // namespace water
