#include "driving/CarUserControl.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "driving/carController.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/core/Transform.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/physics/Collider.h"
#include "engine_interface/physics/PhysicsTypes.h"
#include "kits/ArcadeCarController.h"

namespace driving {

using namespace eng;

namespace {
// A way-point's order number from its name; false for a name that is not a whole number.
bool WayPointNumber(const std::string& name, long& out) {
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, out);
    // The whole name must be used up: "12" passes, while "12a", "+5" and a number too big for a
    // long fail.
    return ec == std::errc() && ptr == end && !name.empty();
}

void LogH(LogOnChange& channel, float h) {
    char buf[48];
    std::snprintf(buf, sizeof buf, " h%g", static_cast<double>(h));
    channel.Log(buf);
}
} // namespace

void CarUserControl::Drive(float steering, float accel, float footBrake, float hand) {
    if (m_car) m_car->Drive(steering, accel, footBrake, hand);
}

void CarUserControl::Start() {
    v = 1e16f;
    acceleration = 1.12e15f;
    m_rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
    m_car = Ref<kits::ArcadeCarController>(GetComponent<kits::ArcadeCarController>());
    if (GameObject* a = Find("AccelBtn")) {
        m_accelBtn = Ref<GameObject>(a);
        PointerEvents* pe = a->GetComponent<PointerEvents>();
        if (!pe) pe = &a->Add<PointerEvents>();
        Ref<CarUserControl> self(this);
        pe->onPointerDown.push_back([self] {
            if (self) self->accelerate();
        });
    }
    if (GameObject* b = Find("BrakeBtn"))
        if (Button* btn = b->GetComponent<Button>()) {
            m_brakeBtn = Ref<Button>(btn);
            Ref<CarUserControl> self(this);
            btn->AddListener([self] {
                if (self) self->brake();
            });
        }
    if (m_rb) m_rb->AddRelativeForce(vec::forward * (speed * 240.f));
    InvokeRepeating(&CarUserControl::check, 4.7f, 4.f);
}

void CarUserControl::FixedUpdate() {
    if (transform().position().y < fallHeight && lastWayPointPosition) {
        BringBack();
        if (m_rb) {
            m_rb->SetVelocity(vec::zero);
            m_rb->SetAngularVelocity(vec::zero);
        }
    }
    h = Input::GetAxis("Horizontal");
    if (notAccel_Nor_deaccel) return;
    if (acclerateBtnClicked) {
        if (v < 0.f) v = 999100.f;
        v = v * acceleration;
        Drive(h, v, 0.f, 0.f);
        acceleration = acceleration * 9.99e17f;
        LogH(m_hLog, h);
    } else {
        Drive(h, 0.f, v * -1950.f, handbrake);
    }
    if (activateNitroVfx) activateNitro();
}

void CarUserControl::accelerate() {
    if (notAccel_Nor_deaccel || !acclerateBtnClicked) m_setOff = true;
    m_waitingForGas = false;
    notAccel_Nor_deaccel = false;
    acclerateBtnClicked = true;
    LogH(m_hLog, h);
    Drive(h, v, 0.f, 0.f);
}

void CarUserControl::deaccelerate() {
    // A v that is already negative is kept. The foot brake value then comes out positive: -100
    // gives 9e14.
    if (v > 0.f) v = -100.f;
    notAccel_Nor_deaccel = true;
    Drive(h, 0.f, v * -9e12f, 0.f);
}

void CarUserControl::brake() {
    acclerateBtnClicked = false;
    Drive(h, 0.f, v * -9.9e12f, handbrake);
    Drive(h, 0.f, v * -1.99e13f, handbrake);
}

// Sets the flag that makes FixedUpdate call this again, so the push of 12500 repeats each driven
// step until deactivateNitro.
void CarUserControl::activateNitro() {
    activateNitroVfx = true;
    if (m_rb) m_rb->AddRelativeForce(vec::forward * (speed * 50.f));
}

void CarUserControl::deactivateNitro() {
    activateNitroVfx = false;
}

void CarUserControl::setPositionTxt(int pos) {
    if (posTxt) posTxt->text = std::to_string(pos);
}

void CarUserControl::check() {
    Vector3 p = transform().position();
    Vector3 blocked{std::trunc(posBlocked.x) + 0.1f, std::trunc(posBlocked.y) + 0.1f,
                    std::trunc(posBlocked.z) + 0.1f};
    // A car held on the brake (or coasting) stands still because its driver wants it to: it is
    // left where it is.
    const bool driving = acclerateBtnClicked && !notAccel_Nor_deaccel;
    if (Distance(blocked, p) <= 10.f && driving && !m_setOff) {
        Log("  <= 1.0f :: ");
        BringBack();
    }
    m_setOff = false;
    posBlocked = transform().position();
}

void CarUserControl::BringBack() {
    if (!lastWayPointPosition) return;
    // Put back onto the way-point it already stands on (its trigger sees it enter again) is no
    // rescue worth counting.
    if (Distance(lastWayPointPosition->transform().position(), transform().position()) > 2.f) ++m_rescues;
    PutBack();
}

void CarUserControl::PutBack() {
    const Transform& wp = lastWayPointPosition->transform();
    // Facing the road beyond the way-point: towards the next one (the way-point itself faces the
    // way it is reached from, which after a bend is off the road ahead).
    Quaternion facing = wp.rotation();
    const auto at = std::find_if(course.begin(), course.end(), [&](const Ref<GameObject>& o) {
        return o.Get() == lastWayPointPosition.Get();
    });
    const auto next = at == course.end() ? course.begin() : at + 1;
    if (next != course.end() && *next &&
        (at != course.end() || lastWayPointPosition->name == "startPosition")) {
        Vector3 ahead = (*next)->transform().position() - wp.position();
        ahead.y = 0.f;
        if (SqrMagnitude(ahead) > 1e-4f) facing = LookRotation(Normalized(ahead));
    }
    if (m_rb) {
        m_rb->SetPosition(wp.position());
        m_rb->SetRotation(facing);
    } else {
        transform().SetPositionAndRotation(wp.position(), facing);
    }
    StopAfterRescue();
}

void CarUserControl::StopAfterRescue() {
    if (!stopAfterRescue) return;
    if (m_rb) {
        m_rb->SetVelocity(vec::zero);
        m_rb->SetAngularVelocity(vec::zero);
    }
    deaccelerate(); // no drive at all: the kit's brake pedal would back the car away
    m_waitingForGas = true;
}

void CarUserControl::OnTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (!o.CompareTag("wayPoint")) return;
    if (lastWayPointPosition && lastWayPointPosition->name != "startPosition") {
        long last = 0, next = 0;
        // A way-point not named by a number cannot be ordered: it is passed over.
        if (!WayPointNumber(lastWayPointPosition->name, last) || !WayPointNumber(o.name, next)) return;
        // Numbers must rise but may skip: after "4", "7" is accepted, while "4" or "3" brings the
        // car back.
        if (last < next)
            lastWayPointPosition = Ref<GameObject>(&o);
        else
            BringBack();
    } else {
        lastWayPointPosition = Ref<GameObject>(&o);
    }
}

void CarUserControl::OnCollisionEnter(const Collision& c) {
    if (!c.gameObject || c.gameObject->CompareTag("CarAi")) return;
    const std::string& n = c.gameObject->name;
    if (n != "Rescue" && n != "WaterPlane" && n != "Terrain") return;
    if (!lastWayPointPosition) return;
    ++m_rescues;
    PutBack(); // upright and facing on, not as it went into the water
}

void cameraController::FixedUpdate() {
    if (!target) return;
    const Transform& t = target->transform();
    const bool kicking = kickCar && kickCar->isBoosting;
    m_kick = MoveTowards(m_kick, kicking ? kickDistance : 0.f, (kicking ? 12.f : 4.f) * Time::deltaTime());
    const float upright = Screen::height() > Screen::width() ? uprightFactor : 1.f;
    Vector3 wanted = t.position() - t.forward() * ((dist + m_kick) * upright) + t.up() * (height * upright) +
                     t.right() * shift;
    const bool rewinding = rewind && rewind->isReversing;
    Vector3 at = rewinding ? wanted : wanted * (1.f - bias) + transform().position() * bias;
    // A car that spins or is put back elsewhere must not leave the camera inside it or under it.
    Vector3 away = at - t.position();
    const float least = dist * minDistanceShare;
    if (Magnitude(away) < least) {
        Vector3 flat(away.x, 0.f, away.z);
        if (SqrMagnitude(flat) < 1e-4f) flat = -t.forward();
        at = t.position() + Normalized(flat) * least + vec::up * height;
    }
    at.y = std::max(at.y, t.position().y + minHeight);
    transform().SetPosition(at);
    // Aim where the camera would look from its settled place, so a camera that lags in a turn
    // turns towards the car: the car stays in the middle and is seen turning the way it steers.
    // (Looking along the car's heading from a lagging place put a car turning right on the left
    // of the screen, seen from its right: it looked as if it turned left.)
    const Vector3 look = t.forward() + vec::up * (upright != 1.f ? uprightLookUp : lookUp);
    const Vector3 aim = wanted + Normalized(look) * ((dist + m_kick) * upright);
    const Vector3 view = aim - at;
    transform().SetForward(SqrMagnitude(view) > 1e-4f ? view : look);
}

void configureVehicleSubsteps::Start() {
    m_wheel = Ref<WheelCollider>(gameObject().GetComponentInChildren<WheelCollider>());
    // Before the first physics step: a frame of several steps would otherwise run its first
    // ones on the default sub-steps, and the run would differ from one at another frame rate.
    FixedUpdate();
}

void configureVehicleSubsteps::FixedUpdate() {
    if (m_wheel) m_wheel->ConfigureVehicleSubsteps(criticalSpeed, stepsBelow, stepsAbove);
}

void Checkpoint::OnTriggerEnter(Collider&) {
    Log("Activate");
    // Calling an empty std::function throws, so an event with no handler is skipped.
    if (CheckpointActivated) CheckpointActivated();
}

} // namespace driving
