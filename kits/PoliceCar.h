#pragma once
// A police car that chases a target: a bot steers it at the target (steer towards it, throttle
// while far, brake when close, back out when stuck). Its outputs are public for a vehicle's
// input to read; with `drivesBody` set it drives its body along its heading itself, arcade
// style. A car that falls further behind than `giveUpDistance` removes itself; the siren light
// blinks.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace eng {
class GameObject;
class Rigidbody;
} // namespace eng

namespace kits {

class PoliceCar : public eng::Component {
public:
    eng::Ref<eng::GameObject> target;
    float topSpeed = 13.f;    // m/s
    float acceleration = 6.f; // m/s^2 under throttle
    float brakeDeceleration = 14.f;
    float turnRate = 80.f;        // degrees per second at full steer (scaled down at low speed)
    float brakeDistance = 7.f;    // metres from the target where it brakes
    float giveUpDistance = 140.f; // metres behind the target where it gives up
    eng::Ref<eng::GameObject> sirenRed, sirenBlue;
    bool drivesBody = true;    // false when a vehicle's physics reads the outputs instead
    float stuckSeconds = 2.5f; // slower than 1 m/s while far for this long: back out
    float reverseSeconds = 1.5f;

    // The bot's outputs of the last step: steer -1..1, throttle 0..1, brake 0..1.
    float steer = 0.f, throttle = 0.f, brake = 0.f;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    eng::Ref<eng::Rigidbody> m_body;
    float m_speed = 0.f;
    float m_blink = 0.f;
    float m_slow = 0.f;    // seconds slow while far from the target
    float m_reverse = 0.f; // seconds of backing out left
};

} // namespace kits
