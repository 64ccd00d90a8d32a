#pragma once
// The dashboard of a car: the speed as three digits and the gear, a needle turned by the engine
// rpm, and a bar filled by the boost meter. Each reads its car's carController every frame.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"

namespace driving {

class carController;

// On an object whose first four children hold the texts: hundreds, tens, units, gear.
class speedoMeter : public eng::Component {
public:
    eng::Ref<carController> cc; // scene
    eng::Ref<eng::Text> digit0, digit1, digit2, gear;
    int d0 = 0, d1 = 0, d2 = 0;

    void Awake() override;
    void Update() override;
};

// On the needle; it turns about the screen's z axis.
class tachometer : public eng::Component {
public:
    eng::Ref<carController> cc; // scene
    float maxInput = 8000.f;    // rpm at the end of the scale (>= the car's maxGearChangeRPM)
    float minInput = 0.f;       // rpm, >= 0
    float correction = 0.f;     // degrees added to the needle (25 in reverse and first)
    float multiplier = 1.f;
    float rotationSpeed = 5.f; // degrees per frame at most
    float input = 0.f;         // the clamped rpm of the last frame

    float WantedDegrees() const; // the needle's aim for the current state
    void Update() override;
};

// On the fillable image of the boost bar.
class NitrousBarScript : public eng::Component {
public:
    eng::Ref<carController> car; // scene
    void Awake() override;
    void Update() override;

private:
    eng::Ref<eng::Image> m_nitrousBar;
};

} // namespace driving
