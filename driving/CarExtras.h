#pragma once
// Small companions of a race car: the engine sound that follows the rpm, the on-screen pedals
// that press the "Vertical" axis for touch players.
#include <string>

#include "engine_interface/audio/Audio.h"
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"

namespace driving {

class carController;

// On the car, next to an AudioSource playing a looping engine clip.
class EngineSound : public eng::Component {
public:
    eng::Ref<carController> car;
    float idlePitch = 0.55f; // at 0 rpm
    float maxPitch = 2.1f;   // at the rev limit
    void Start() override;
    void Update() override;

private:
    eng::Ref<eng::AudioSource> m_source;
};

// The nitro's flame behind the car: shown, flickering, while the car boosts.
class NitroFlame : public eng::Component {
public:
    eng::Ref<carController> car;
    eng::Ref<eng::GameObject> flame;
    eng::Vector3 scale{0.4f, 0.9f, 0.4f}; // the flame's full size, its length along local y
    void Update() override;
};

// Held pedal widgets write the "Vertical" virtual axis: gas +1, brake -1, both 0.
class TouchPedals : public eng::Component {
public:
    eng::Ref<eng::PointerEvents> gas, brake;
    void Update() override;

private:
    bool m_wrote = false;
};

} // namespace driving
