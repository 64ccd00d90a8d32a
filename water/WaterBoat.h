#pragma once
// A motor boat driven with the keyboard (A and D steer, W ahead, S astern): a side force at the
// outboard motor turns the hull, a push drives it towards MaxSpeed along its heading, the motor
// yaws visibly with the steering, the wake plays while the throttle is held, and the keel turns
// the boat's velocity towards the bow. The hull floats with a WaterFloat of its own.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/physics/Rigidbody.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/render/ParticleSystem.h"

namespace water {

class WaterBoat : public eng::Component {
public:
    eng::Ref<eng::GameObject> Motor; // scene: the outboard motor; steering acts at it and turns it
    float SteerPower = 500.f;        // steering force scale (the force is SteerPower / 100 newtons)
    float Power = 5.f;               // strength of the push towards the target speed
    float MaxSpeed = 10.f;           // metres per second the throttle aims at
    float Drag = 0.1f;               // 0..1: share of the velocity's angle off the bow removed per step
    eng::Ref<eng::Rigidbody> Body;   // found at creation
    eng::Quaternion StartRotation{1.f, 0.f, 0.f, 0.f}; // the motor's local rotation at creation
    eng::Ref<eng::ParticleSystem> WakeParticles;       // the first effect among the children, if any
    eng::Ref<eng::Camera> MainCamera;                  // found at creation; not used further
    eng::Vector3 CamVel{0.f};                          // not used

    void Awake() override;
    void FixedUpdate() override;

    // The keel's turn of a velocity `v` for a hull heading `fwd` with drag share `drag`:
    // returns the new velocity.
    static eng::Vector3 KeelTurn(const eng::Vector3& v, const eng::Vector3& fwd, float drag);
};

} // namespace water
