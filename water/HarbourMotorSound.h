#pragma once
// The outboard's hum: a looping engine sound on the motor whose pitch rises with the boat's
// speed and whose volume rises while the throttle is held.
#include "engine_interface/audio/Audio.h"
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/physics/Rigidbody.h"

namespace water {

class HarbourMotorSound : public eng::Component {
public:
    eng::Ref<eng::Rigidbody> body;  // scene: the boat
    eng::Ref<eng::AudioSource> hum; // scene: the looping source on the motor
    float fullSpeed = 6.f;          // metres per second at which the pitch tops out
    float idleVolume = 0.25f;       // 0..1
    float throttleVolume = 0.6f;    // 0..1

    void Start() override;
    void Update() override;
};

} // namespace water
