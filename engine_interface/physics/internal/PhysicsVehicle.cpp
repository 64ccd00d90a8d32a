// Physics wheels. Once per physics step each wheel casts its suspension ray; then, in several
// sub-steps, the body's velocity is advanced by gravity, the game's forces, the springs and
// the tyres, and the body is handed to Bullet with that velocity for the step proper.
//
// Tyre forces are solved as impulses with limits (a few sequential passes over the wheels,
// warm-started from the previous sub-step): the forward impulse drives rim speed and ground
// speed together, the sideways one stops sideways sliding, each at most the slip curve's value
// times the load. That keeps the stiff wheel spin stable at any sub-step count, lets a free
// wheel roll at ground speed, and lets a locked, braked wheel hold the car on a slope.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/physics/internal/PhysicsGuard.h"
#include "engine_interface/physics/internal/PhysicsWorld.h"

namespace eng {

using namespace phys;

namespace {

constexpr int kPasses = 6;          // sequential passes over the tyres per sub-step
constexpr float kSlipFloor = 1.f;   // m/s: slips are measured against at least this speed
constexpr float kStickSpeed = 0.5f; // m/s: slower than this the tyre grips up to its extremum value
constexpr float kSlideSpeed = 2.f;  // m/s: faster than this the slip curves alone set the grip

struct WheelWork {
    WheelCollider* wheel = nullptr;
    bool usable = false;
    bool grounded = false;
    Vector3 point{0.f}, normal{0.f}, fwd{0.f}, side{0.f}, arm{0.f};
    float travel = 0.f, x = 0.f, r = 0.f, inertia = 1.f;
    float massX = 0.f, massY = 0.f, massN = 0.f;
    RigidbodyImpl* ground = nullptr;
    Vector3 groundVel{0.f};
    Ref<Collider> groundCollider;
    float jx = 0.f, jy = 0.f, capX = 0.f, capY = 0.f;
    bool locked = false;
    float brakeLeft = 0.f;
    float load = 0.f;
    float forwardSlip = 0.f, sidewaysSlip = 0.f;
    Vector3 reaction{0.f}; // impulse given to the ground, N*s
};

float EffectiveMass(float invMass, const glm::mat3& invInertia, const Vector3& arm, const Vector3& dir) {
    Vector3 rc = glm::cross(arm, dir);
    float k = invMass + glm::dot(rc, invInertia * rc);
    return k > 0.f ? 1.f / k : 0.f;
}

bool WheelUsable(const WheelCollider& w) {
    return Finite(w.radius) && w.radius > 0.f && Finite(w.mass) && w.mass > 0.f &&
           Finite(w.suspensionDistance) && w.suspensionDistance >= 0.f && Finite(w.motorTorque) &&
           Finite(w.brakeTorque) && Finite(w.steerAngle) && Finite(w.center) && Finite(w.wheelDampingRate) &&
           Finite(w.forceAppPointDistance) && Finite(w.suspensionSpring.spring) &&
           Finite(w.suspensionSpring.damper) && Finite(w.suspensionSpring.targetPosition);
}

} // namespace

// One vehicle's step: the body's state, read once, and the named stages of the sub-steps.
struct VehicleStepper::Run {
    PhysicsWorld& world;
    RigidbodyImpl& b;
    btRigidBody& body;
    const Rigidbody& rb;
    std::vector<WheelWork>& works;
    float dt;
    float invMass = 0.f;
    glm::mat3 invInertia{1.f};
    Vector3 com{0.f}, up{0.f}, forward{0.f}, g{0.f}, linF{0.f}, angF{0.f};
    Quaternion rot{1.f, 0.f, 0.f, 0.f};
    float gravityLoad = 0.f;
    Vector3 v{0.f}, w{0.f};          // the body's velocities as the sub-steps advance them
    Vector3 force{0.f}, torque{0.f}; // the game's, for the whole step
    float sprung = 0.f;              // kg each wheel carries
    int steps = 1;
    float h = 0.f; // seconds per sub-step

    void push(const Vector3& arm, const Vector3& impulse) {
        v += impulse * invMass * linF;
        w += (invInertia * glm::cross(arm, impulse)) * angF;
    }
    Vector3 pointVel(const WheelWork& k) const { return v + glm::cross(w, k.arm) - k.groundVel; }

    // The body's pose and velocities, with the game's pending input taken over.
    void ReadBody() {
        invInertia = world.InverseInertiaWorld(b);
        com = FromBt(body.getCenterOfMassPosition());
        rot = FromBt(body.getWorldTransform().getRotation());
        up = rot * vec::up;
        forward = rot * vec::forward;
        g = FromBt(body.getGravity());
        gravityLoad = glm::length(g);
        linF = FromBt(body.getLinearFactor());
        angF = FromBt(body.getAngularFactor());
        v = FromBt(body.getLinearVelocity()) + b.deltaV * linF;
        w = FromBt(body.getAngularVelocity()) + b.deltaW * angF;
        force = b.force;
        torque = b.torque;
        b.force = b.torque = b.deltaV = b.deltaW = Vector3(0.f);
        b.pending = false;
    }

    // Sub-steps: the first wheel that was configured speaks for the vehicle.
    void ChooseSubsteps() {
        const WheelCollider* config = b.wheels.front();
        for (WheelCollider* wc : b.wheels)
            if (wc->m_substepsSet) {
                config = wc;
                break;
            }
        steps =
            glm::length(v) < config->m_substepThreshold ? config->m_substepsBelow : config->m_substepsAbove;
        steps = std::max(1, steps);
        h = dt / static_cast<float>(steps);
    }

    // Suspension rays, once per step: where each wheel touches and the directions it works in.
    void CastSuspension() {
        works.assign(b.wheels.size(), WheelWork{});
        PhysicsWorld::CastFilter filter;
        filter.ignore = &b;
        filter.exactShapes = false; // the suspension is tuned on Bullet's cast
        sprung = rb.mass() / static_cast<float>(b.wheels.size());
        for (size_t i = 0; i < b.wheels.size(); ++i) {
            WheelCollider& wc = *b.wheels[i];
            WheelWork& k = works[i];
            k.wheel = &wc;
            wc.m_sprungMass = sprung;
            k.usable = WheelUsable(wc);
            if (!k.usable) continue;
            k.r = wc.radius;
            k.travel = wc.suspensionDistance;
            k.inertia = std::max(1e-4f, 0.5f * wc.mass * wc.radius * wc.radius);
            Vector3 anchor = wc.transform().TransformPoint(wc.center);
            RaycastHit hit;
            if (!world.Raycast(anchor, -up, k.travel + k.r, filter, hit)) continue;
            k.grounded = true;
            k.x = k.travel - std::clamp(hit.distance - k.r, 0.f, k.travel);
            k.point = hit.point;
            k.normal = hit.normal;
            Vector3 heading = AngleAxis(wc.steerAngle, up) * forward;
            k.fwd = Normalized(heading - k.normal * glm::dot(heading, k.normal));
            if (SqrMagnitude(k.fwd) < 0.5f) k.fwd = Normalized(glm::cross(rot * vec::right, k.normal));
            k.side = glm::cross(k.normal, k.fwd);
            Vector3 at = k.point + k.normal * wc.forceAppPointDistance;
            k.arm = at - com;
            k.massX = EffectiveMass(invMass, invInertia, k.arm, k.fwd);
            k.massY = EffectiveMass(invMass, invInertia, k.arm, k.side);
            k.massN = EffectiveMass(invMass, invInertia, k.arm, up);
            k.groundCollider = hit.collider;
            if (Rigidbody* gb = hit.rigidbody(); gb && gb->impl() && gb->impl()->body) {
                k.ground = gb->impl();
                btRigidBody& gbody = *k.ground->body;
                k.groundVel =
                    FromBt(gbody.getVelocityInLocalPoint(ToBt(at) - gbody.getCenterOfMassPosition()));
            }
        }
    }

    // Wheel spin from motor, damping and brake, and each spring's load. The springs read the
    // velocity the sub-step starts with, before gravity and the game's forces act on it, so a
    // car at rest stays at the spring's target position instead of sagging by the damper's share.
    void SpinWheelsAndLoadSprings() {
        for (WheelWork& k : works) {
            if (!k.usable) continue;
            WheelCollider& wc = *k.wheel;
            float& omega = wc.m_omega;
            omega += wc.motorTorque / k.inertia * h;
            omega /= 1.f + std::max(0.f, wc.wheelDampingRate) * h / k.inertia;
            float brake = std::max(0.f, wc.brakeTorque) * h / k.inertia;
            if (std::fabs(omega) <= brake) {
                k.brakeLeft = (brake - std::fabs(omega)) * k.inertia;
                omega = 0.f;
                k.locked = wc.brakeTorque > 0.f;
            } else {
                omega -= std::copysign(brake, omega);
                k.locked = false;
                k.brakeLeft = 0.f;
            }
            k.load = 0.f;
            if (!k.grounded) continue;
            const JointSpring& sp = wc.suspensionSpring;
            float xdot = -glm::dot(pointVel(k), up);
            float target = std::clamp(sp.targetPosition, 0.f, 1.f) * k.travel;
            k.load = std::max(0.f, sprung * gravityLoad + sp.spring * (k.x - target) + sp.damper * xdot);
        }
    }

    // Gravity and the game's forces, then the springs push the body up.
    void ApplyForcesAndSprings() {
        v += (force * invMass + g) * h * linF;
        w += (invInertia * torque) * h * angF;
        for (WheelWork& k : works) {
            if (!k.grounded) continue;
            push(k.arm, up * (k.load * h));
            k.reaction -= up * (k.load * h);
        }
    }

    // Bottomed out: the stop takes what the spring could not.
    void StopAtBumpers() {
        for (WheelWork& k : works) {
            if (!k.grounded || k.x < k.travel - 1e-4f) continue;
            float vn = glm::dot(pointVel(k), up);
            if (vn < 0.f) {
                float j = -vn * k.massN;
                push(k.arm, up * j);
                k.reaction -= up * j;
                k.load += j / h;
            }
        }
    }

    // Tyre limits for this sub-step from the slips and the slip curves, and the warm start.
    void LimitTyresAndWarmStart() {
        for (WheelWork& k : works) {
            if (!k.grounded) continue;
            WheelCollider& wc = *k.wheel;
            Vector3 vp = pointVel(k);
            float vLong = glm::dot(vp, k.fwd), vLat = glm::dot(vp, k.side), rim = wc.m_omega * k.r;
            float ref = std::max(std::fabs(vLong), kSlipFloor);
            float sx = (rim - vLong) / ref;
            float sy = std::atan2(vLat, ref);
            k.forwardSlip = -sx;
            k.sidewaysSlip = sy;
            float speed = std::max({std::fabs(vLong), std::fabs(rim), std::fabs(vLat)});
            float slide = std::clamp((speed - kStickSpeed) / (kSlideSpeed - kStickSpeed), 0.f, 1.f);
            const WheelFrictionCurve& fc = wc.forwardFriction;
            const WheelFrictionCurve& sc = wc.sidewaysFriction;
            float limX = LerpUnclamped(fc.extremumValue * fc.stiffness, fc.Evaluate(std::fabs(sx)), slide);
            float limY = LerpUnclamped(sc.extremumValue * sc.stiffness, sc.Evaluate(std::fabs(sy)), slide);
            k.capX = std::max(0.f, limX) * k.load * h;
            k.capY = std::max(0.f, limY) * k.load * h;
            if (k.locked) k.capX = std::min(k.capX, k.brakeLeft / k.r);
            float scale = wc.m_warmStep > 0.f ? h / wc.m_warmStep : 0.f;
            k.jx = std::clamp(wc.m_warmForward * scale, -k.capX, k.capX);
            k.jy = std::clamp(wc.m_warmSideways * scale, -k.capY, k.capY);
            push(k.arm, k.fwd * k.jx + k.side * k.jy);
            if (!k.locked) wc.m_omega -= k.jx * k.r / k.inertia;
        }
    }

    // Sequential passes over the tyres' sideways and rolling impulses, within their limits.
    void SolveTyres() {
        for (int pass = 0; pass < kPasses; ++pass) {
            for (WheelWork& k : works) {
                if (!k.grounded) continue;
                WheelCollider& wc = *k.wheel;
                float vLat = glm::dot(pointVel(k), k.side);
                float ny = std::clamp(k.jy - vLat * k.massY, -k.capY, k.capY);
                push(k.arm, k.side * (ny - k.jy));
                k.jy = ny;
                float vLong = glm::dot(pointVel(k), k.fwd);
                float dj = k.locked ? -vLong * k.massX
                                    : (wc.m_omega * k.r - vLong) /
                                          (1.f / std::max(k.massX, 1e-6f) + k.r * k.r / k.inertia);
                float nx = std::clamp(k.jx + dj, -k.capX, k.capX);
                push(k.arm, k.fwd * (nx - k.jx));
                if (!k.locked) wc.m_omega -= (nx - k.jx) * k.r / k.inertia;
                k.jx = nx;
                // The tyre's grip is shared between rolling and sideways force (friction ellipse).
                if (k.capX > 0.f && k.capY > 0.f) {
                    float e = (k.jx / k.capX) * (k.jx / k.capX) + (k.jy / k.capY) * (k.jy / k.capY);
                    if (e > 1.f) {
                        float f = 1.f / std::sqrt(e);
                        float ex = k.jx * f, ey = k.jy * f;
                        push(k.arm, k.fwd * (ex - k.jx) + k.side * (ey - k.jy));
                        if (!k.locked) wc.m_omega -= (ex - k.jx) * k.r / k.inertia;
                        k.jx = ex;
                        k.jy = ey;
                    }
                }
            }
        }
    }

    // The wheels' spin angle, and the impulses kept to warm-start the next sub-step.
    void EndSubstep() {
        for (WheelWork& k : works) {
            if (!k.usable) continue;
            WheelCollider& wc = *k.wheel;
            wc.m_spinDegrees = std::fmod(wc.m_spinDegrees + wc.m_omega * h * kRad2Deg, 360.f);
            if (!k.grounded) continue;
            wc.m_warmForward = k.jx;
            wc.m_warmSideways = k.jy;
            wc.m_warmStep = h;
            k.reaction -= k.fwd * k.jx + k.side * k.jy;
        }
    }

    // What the wheels report (WheelHit), and the reaction on a moving ground.
    void ReportWheels() {
        for (WheelWork& k : works) {
            WheelCollider& wc = *k.wheel;
            wc.m_grounded = k.grounded;
            wc.m_compression = k.grounded ? k.x : 0.f;
            if (!k.grounded) {
                wc.m_hit = WheelHit{};
                wc.m_warmForward = wc.m_warmSideways = wc.m_warmStep = 0.f;
                continue;
            }
            wc.m_hit.point = k.point;
            wc.m_hit.normal = k.normal;
            wc.m_hit.forwardDir = k.fwd;
            wc.m_hit.sidewaysDir = k.side;
            wc.m_hit.force = k.load;
            wc.m_hit.forwardSlip = k.forwardSlip;
            wc.m_hit.sidewaysSlip = k.sidewaysSlip;
            wc.m_hit.collider = k.groundCollider;
            if (k.ground && k.ground->dynamic()) {
                btRigidBody& gb = *k.ground->body;
                gb.applyImpulse(ToBt(k.reaction), ToBt(k.point) - gb.getCenterOfMassPosition());
                gb.activate(true);
            }
        }
    }

    // Drag once for the whole step; Bullet adds gravity for the step, so leave it out here.
    void HandBodyToBullet() {
        const RigidbodyDef& def = rb.def();
        Vector3 start = v * PhysicsWorld::DragFactor(def.drag, dt) - g * dt * linF;
        w *= PhysicsWorld::DragFactor(def.angularDrag, dt);
        body.setLinearVelocity(ToBt(start));
        body.setAngularVelocity(ToBt(w));
        body.activate(true);
    }
};

void VehicleStepper::Step(PhysicsWorld& world, RigidbodyImpl& b, float dt) {
    static std::vector<WheelWork> works; // main thread only; reused so a step allocates nothing
    btRigidBody& body = *b.body;
    if (body.getActivationState() != DISABLE_DEACTIVATION) body.forceActivationState(DISABLE_DEACTIVATION);
    float invMass = body.getInvMass();
    if (invMass <= 0.f) return;
    Run run{world, b, body, *b.owner, works, dt};
    run.invMass = invMass;
    run.ReadBody();
    run.ChooseSubsteps();
    run.CastSuspension();
    for (int s = 0; s < run.steps; ++s) {
        run.SpinWheelsAndLoadSprings();
        run.ApplyForcesAndSprings();
        run.StopAtBumpers();
        run.LimitTyresAndWarmStart();
        run.SolveTyres();
        run.EndSubstep();
    }
    run.ReportWheels();
    run.HandBodyToBullet();
}

} // namespace eng
