#include "driving/carController.h"

#include <algorithm>
#include <cmath>

#include "driving/InputManager.h"
#include "driving/Track.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/core/Transform.h"

namespace driving {

using namespace eng;

void carController::Awake() {
    m_rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
    m_input = Ref<InputManager>(GetComponent<InputManager>());
}

// One grounded wheel is enough to count as not flying. Unassigned wheels are skipped, so a car
// with none assigned counts as flying.
bool carController::flying() const {
    for (auto& w : wheelColliders)
        if (w && w->isGrounded()) return false;
    return true;
}

// A release while the car was switched off is not one it saw.
void carController::OnEnable() {
    m_boostWasHeld = m_input && m_input->boost;
}

void carController::Update() {
    if (!m_input) return;
    if (m_input->reset) {
        m_resetPending = true;
        m_input->reset = false;
    }
}

// The boost's refill waits and the stuck check count physics steps, so they fall on the same
// step at any frame rate.
void carController::CountDown(float dt) {
    // Each release of the boost starts its own wait before the meter refills.
    const bool held = m_input && m_input->boost;
    if (m_boostWasHeld && !held) m_refillWaits.push_back(boostRefillWait);
    m_boostWasHeld = held;
    for (float& wait : m_refillWaits)
        if ((wait -= dt) <= 0.f) m_isRefilling = true;
    std::erase_if(m_refillWaits, [](float wait) { return wait <= 0.f; });
}

void carController::FixedUpdate() {
    if (!m_rb) return;
    const float dt = Time::deltaTime();
    CountDown(dt);
    // 1. Inputs.
    if (m_input) {
        fwdInput = m_input->forward;
        backInput = m_input->backward;
        horizontalInput = m_input->Horizontal;
    }
    // Values from outside must never turn into NaN torques.
    if (!std::isfinite(fwdInput)) fwdInput = 0.f;
    if (!std::isfinite(backInput)) backInput = 0.f;
    if (!std::isfinite(horizontalInput)) horizontalInput = 0.f;

    // 2. Final drive, chosen before the gear shift.
    m_localFinalDrive = (gearNum == 1 || gearNum == 4 || gearNum == 5) ? finalDriveRatio1 : finalDriveRatio2;
    // 3. Boost.
    Boost();
    // 4. Drive torque.
    if (gearNum == 1)
        acc = std::fabs(fwdInput) > thrAgg ? (fwdInput < 0.f ? -thrAgg : thrAgg) : fwdInput;
    else
        acc = accleration;
    throttle = gearNum == -1 ? backInput : fwdInput;
    ShiftGears();
    UpdateEngineRPM(dt);
    m_totalTorque = torqueCurve.Evaluate(engineRPM) * gearRatios.Evaluate(static_cast<float>(gearNum)) *
                    m_localFinalDrive * throttle * acc;
    if (isBoosting) m_totalTorque += boostForce;
    if (engineRPM >= maxGearChangeRPM) m_totalTorque = 0.f;
    if (!std::isfinite(m_totalTorque)) m_totalTorque = 0.f;
    // 5. Torque split (it sees the previous step's steer angle).
    SplitTorque(m_totalTorque);
    // 6. Steering.
    Steer();
    // 7. Brakes.
    Brakes();
    // 8. Wheel visuals.
    for (int i = 0; i < 4; ++i) {
        if (!wheelColliders[i] || !wheelMesh[i]) continue;
        Vector3 p;
        Quaternion q;
        wheelColliders[i]->GetWorldPose(p, q);
        wheelMesh[i]->transform().SetPositionAndRotation(p, q);
    }
    // 9. Speed.
    currSpeed = RoundSpeed(speedMultiplier * Dot(transform().forward(), m_rb->velocity()));
    // 10. Drag.
    ChooseDrag();
    // 11-12. Friction.
    ReshapeFriction();
    // 13. Rotational stabiliser.
    Stabilise(dt);
    // 14. Steer helper; with a wheel off the ground it ends the step's handling there, so the
    // drift torque is skipped too.
    if (SteerHelper()) Drift(); // 15.
    LevelAgainstWall();
    // 16. Reset. It is applied even with a wheel in the air: a car on its roof is exactly
    // the car that needs it.
    ApplyReset();
    // The stuck check: first after 10 s, then every 5 s.
    if ((m_checkIn -= dt) <= 0.f) {
        m_checkIn += kCheckInterval;
        check();
    }
}

// The roll rate becomes one that takes the roll back towards level: yaw and pitch are left alone.
void carController::LevelAgainstWall() {
    if (wallLevelling <= 0.f || !recoveryTrack) return;
    const Vector3 fwd = transform().forward();
    const Vector3 up = transform().up();
    const float roll = std::asin(Clamp(Dot(Cross(up, vec::up), fwd), -1.f, 1.f)); // radians
    if (std::fabs(roll) < 0.1f) return;
    // Near a barrier: across the road from the nearest centre-line point.
    TrackBuilder& track = *recoveryTrack.Get();
    const auto& points = track.newWaypoints();
    const int n = static_cast<int>(points.size());
    if (n < 4) return;
    const int i = track.GetPositionOnTrack(gameObject());
    Vector3 along = points[static_cast<size_t>((i + 1) % n)] - points[static_cast<size_t>((i + n - 1) % n)];
    along.y = 0.f;
    along = Normalized(along);
    Vector3 d = transform().position() - points[static_cast<size_t>(i)];
    d.y = 0.f;
    if (Magnitude(d - along * Dot(d, along)) < barrierOffset - 3.f) return;
    const Vector3 w = m_rb->angularVelocity();
    m_rb->SetAngularVelocity(w + fwd * (roll * wallLevelling - Dot(w, fwd)));
}

void carController::Boost() {
    const bool held = m_input && m_input->boost;
    if (held && boostAmt > 0.f && currSpeed > 0.f) {
        isBoosting = true;
        m_isRefilling = false;
        boostAmt = MoveTowards(boostAmt, 0.f, 0.15f);
    } else {
        isBoosting = false;
    }
    if (m_isRefilling) boostAmt = MoveTowards(boostAmt, 100.f, 0.05f);
}

bool carController::GearSpeedCheck() const {
    if (gearNum == -1) return false;
    if (!checkSpeeds) return true;
    // Out of neutral there is no entry (the table starts with gear 1): the shift may pass, or a
    // car could never leave neutral with the check on. A gear beyond the table passes too.
    int index = gearNum - 1;
    if (index < 0 || index >= static_cast<int>(gearSpeeds.size())) return true;
    return currSpeed >= gearSpeeds[static_cast<size_t>(index)];
}

void carController::ShiftGears() {
    const bool air = flying();
    if (gearNum < gearRatios.length() - 1 && engineRPM >= maxGearChangeRPM) {
        if (!air && GearSpeedCheck()) ++gearNum;
    } else if (gearNum == 0 && (fwdInput > 0.f || backInput < 0.f)) {
        if (!air && GearSpeedCheck()) ++gearNum;
    }
    if (gearNum >= 2 && engineRPM <= minGearChangeRPM) --gearNum;
    if (currSpeed == 0.f) {
        if (backInput < 0.f) gearNum = -1;
        if (gearNum == -1 && fwdInput > 0.f) gearNum = 1;
    } else if (gearNum == -1 && fwdInput > 0.f && currSpeed > 0.f) {
        // Rolling forwards in reverse (put back on the road, or off a slope) with the throttle
        // pressed: it would never stand exactly still to leave reverse, and reverse has no
        // forward drive. Forward wins, as it does at a standstill.
        gearNum = 1;
    }
}

void carController::UpdateEngineRPM(float dt) {
    m_iRPM = gearNum <= 1 ? idleRPM : 0.f;
    float sum = 0.f;
    int grounded = 0;
    // Only grounded wheels are averaged, so a wheel spinning freely in the air cannot push the
    // engine speed up.
    for (auto& w : wheelColliders)
        if (w && w->isGrounded()) {
            sum += w->rpm();
            ++grounded;
        }
    m_wheelRPM = grounded ? sum / static_cast<float>(grounded) : 0.f;
    float target =
        m_iRPM + m_localFinalDrive * std::fabs(m_wheelRPM) * gearRatios.Evaluate(static_cast<float>(gearNum));
    // Critically damped smoothing that starts from rest at every step.
    float omega = 2.f / std::max(0.0001f, smoothTime);
    // The factor e approximates exp(-x). With a 0.02 s step and 0.3 s smoothing x is 0.133 and (1
    // + x) * e is about 0.992, so a gap of 1000 rpm closes by about 8 rpm in one step.
    float x = omega * dt;
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float next = target + (engineRPM - target) * (1.f + x) * e;
    // Never past the target.
    if ((engineRPM <= target && next > target) || (engineRPM >= target && next < target)) next = target;
    // A non-finite value must not be stored, since the next step starts from this one and would
    // carry it on.
    engineRPM = std::isfinite(next) ? next : m_iRPM;
}

void carController::SplitTorque(float total) {
    m_totalTorque = total;
    auto motor = [&](int i, float t) {
        if (wheelColliders[i]) wheelColliders[i]->motorTorque = t;
    };
    if (carDriveType == AllWheelDrive) {
        m_outputTorque = m_totalTorque * 0.25f;
        // The side the car steers towards loses torque: at 20 degrees and a drop of 0.02 the right
        // wheels get 60 percent of their quarter share. The 0.9 limit leaves each wheel at least a
        // tenth.
        float left = 1.f - Clamp(differentialTorqueDrop * std::max(-steerAngle, 0.f), 0.f, 0.9f);
        float right = 1.f - Clamp(differentialTorqueDrop * std::max(steerAngle, 0.f), 0.f, 0.9f);
        motor(0, m_outputTorque * left);
        motor(2, m_outputTorque * left);
        motor(1, m_outputTorque * right);
        motor(3, m_outputTorque * right);
    } else {
        m_outputTorque = m_totalTorque * 0.5f;
        int first = carDriveType == FrontWheelDrive ? 0 : 2;
        motor(first, m_outputTorque);
        motor(first + 1, m_outputTorque);
    }
}

void carController::Steer() {
    float r = topSpeed != 0.f ? currSpeed / topSpeed : 0.f;
    float t = Clamp(steerSensitivity + r * speedDependencyFactor, 0.f, 1.f);
    // This is the smoothstep 3t^2 - 2t^3, used as the share of the way to the target covered per
    // step. With the defaults t is 0.5 at standstill, giving 0.5; at top speed t is 0.8, giving
    // 0.896 towards a full-lock target of only 15 degrees.
    float s = t * (t * 3.f) + t * (t * (t * -2.f));
    float target = horizontalInput * (maxSteerAngle - r * steerAngleLimitingFactor);
    steerAngle = target * s + steerAngle * (1.f - s);
    if (!std::isfinite(steerAngle)) steerAngle = 0.f;
    for (int i = 0; i < 2; ++i)
        if (wheelColliders[i]) wheelColliders[i]->steerAngle = steerAngle;
    // The signed speed makes this yaw torque vanish at standstill and change direction in reverse.
    if (!flying()) m_rb->AddRelativeTorque(transform().up() * (turnPower * currSpeed * horizontalInput));
}

void carController::Brakes() {
    const bool handbrake = m_input && m_input->handbrake;
    for (auto& w : wheelColliders)
        if (w) w->brakeTorque = handbrake ? brakingPower : 0.f;
    bool footBrake = (backInput < 0.f && m_wheelRPM > 0.f && currSpeed > 0.f) ||
                     (fwdInput > 0.f && m_wheelRPM < 0.f && currSpeed < 0.f);
    for (int i = 0; i < 2; ++i)
        if (wheelColliders[i]) wheelColliders[i]->brakeTorque = footBrake ? brakingPower : 0.f;
    m_burnOut = m_input && (m_input->burnout || (m_input->burnoutLowSpeed && currSpeed < 5.f));
    if (m_burnOut)
        for (int i = 0; i < 2; ++i)
            if (wheelColliders[i]) wheelColliders[i]->brakeTorque = 5000.f;
}

float carController::RoundSpeed(float raw) {
    if (!std::isfinite(raw)) return 0.f;
    return Round(raw);
}

void carController::ChooseDrag() {
    // The first matching case wins, so a coasting car at top speed gets the top speed drag, not
    // the idle one.
    float drag;
    if (currSpeed >= topSpeed)
        drag = topSpeedDrag;
    else if (m_outputTorque == 0.f)
        drag = idleDrag;
    else if (currSpeed >= maxReverseSpeed && gearNum == -1 && m_wheelRPM <= 0.f)
        drag = reverseDrag;
    else
        drag = runningDrag;
    if (m_rb && m_rb->drag() != drag) m_rb->SetDrag(drag);
}

void carController::ReshapeFriction() {
    if (!wheelColliders[0] || !m_rb) return;
    float f = currSpeed > 0.f && topSpeed != 0.f ? currSpeed / topSpeed : 0.f;
    // Wheel 0's curves are the template: the fields not changed here are copied from it to the
    // other wheels as well.
    WheelFrictionCurve fwd = wheelColliders[0]->forwardFriction;
    // At 60 of 120 the defaults give an extremum of 1.5 and an asymptote of 1; standing or
    // reversing leaves both at their base values.
    fwd.extremumValue = Clamp(baseFwdExtremum + f * forwardFrictionSpeedFactor, baseFwdExtremum, 5.f);
    fwd.asymptoteValue = Clamp(baseFwdAsymptote + f * forwardFrictionSpeedFactor, baseFwdAsymptote, 5.f);
    if (m_burnOut) fwd.extremumValue = fwd.asymptoteValue = 0.1f;

    driftX = std::fabs(transform().InverseTransformDirection(m_rb->velocity()).x);
    float d = driftX * driftVelocityFactor;
    WheelFrictionCurve side = wheelColliders[0]->sidewaysFriction;
    side.stiffness = std::fabs(currSpeed) < criticalDonutSpeed ? 0.8f : maxSidewaysStiffness;
    // Sliding sideways raises grip: 3 m/s gives an asymptote of 1.05 and an extremum of 1.3 with
    // the defaults, and at 10 m/s both reach the 1.5 cap.
    side.asymptoteValue = Clamp(d + baseSideAsymptote, baseSideAsymptote, maxSidewaysFrictionValue);
    side.extremumValue = Clamp(d + baseSideExtremum, baseSideAsymptote, maxSidewaysFrictionValue);
    for (auto& w : wheelColliders) {
        if (!w) continue;
        w->forwardFriction = fwd;
        w->sidewaysFriction = side;
    }
}

void carController::Stabilise(float dt) {
    float w = m_rb->angularVelocity().y;
    m_angularAcclY = dt > 0.f ? (m_prevAngularVelocity - w) / dt : 0.f;
    m_prevAngularVelocity = w;
    float r = topSpeed != 0.f ? currSpeed / topSpeed : 0.f;
    // Going forward, the torque opposes the current spin. At half top speed, a yaw rate rising
    // from 1 to 1.2 in 0.02 s is a change of 10 per second squared, so k is -5 with the default
    // power.
    float k = -(r * ((revTorquePower * std::fabs(m_angularAcclY)) * (w >= 0.f ? 1.f : -1.f)));
    if (std::isfinite(k)) m_rb->AddRelativeTorque(transform().up() * k);
}

bool carController::SteerHelper() {
    if (m_input && m_input->reverseKey) _steerHelper = -_steerHelper;
    for (auto& w : wheelColliders) {
        WheelHit hit;
        if (!w || !w->GetGroundHit(hit) || SqrMagnitude(hit.normal) < 1e-10f) return false;
    }
    float yaw = transform().eulerAngles().y;
    if (std::fabs(m_oldRotation - yaw) < 10.f) {
        Quaternion turn = AngleAxis((yaw - m_oldRotation) * _steerHelper, vec::up);
        m_rb->SetVelocity(turn * m_rb->velocity());
    }
    m_oldRotation = yaw;
    return true;
}

void carController::Drift() {
    const bool space = m_input && m_input->handbrake;
    if (!(currSpeed > 0.f && horizontalInput != 0.f && (backInput < 0.f || space) && !flying())) return;
    const bool isBot = m_input && m_input->_playerType == bot;
    float p = (space || isBot) ? driftPower : driftPower * 0.8f;
    float tau = Clamp(p * horizontalInput * currSpeed, -15000.f, 15000.f);
    m_rb->AddRelativeTorque(transform().up() * tau);
}

void carController::ApplyReset() {
    if (!m_resetPending) return;
    m_resetPending = false;
    std::optional<CarPose> pose = TrackPose();
    if (!pose && resetPoint)
        pose = CarPose{resetPoint->transform().position(),
                       LookRotation(resetPoint->transform().forward(), vec::up)};
    if (!pose) return;
    PutAt(*pose);
    ++m_resets;
}

// Put back standing, in first gear with the engine at idle: a car put down in the gear it was
// doing 75 mph in would pull away at walking pace.
void carController::PutAt(const CarPose& pose) {
    m_rb->SetVelocity(vec::zero);
    m_rb->SetAngularVelocity(vec::zero);
    m_rb->SetPosition(pose.position);
    m_rb->SetRotation(pose.rotation);
    gearNum = 1;
    engineRPM = idleRPM;
}

std::optional<CarPose> carController::TrackPose() const {
    if (!recoveryTrack) return std::nullopt;
    TrackBuilder& track = *recoveryTrack.Get();
    const auto& points = track.newWaypoints();
    const int n = static_cast<int>(points.size());
    if (n < 4) return std::nullopt;
    const int here = track.GetPositionOnTrack(gameObject());
    std::vector<Vector3> blockers; // obstacles and the other cars
    std::vector<int> others;       // the other cars' spline points
    for (GameObject* o : FindGameObjectsWithTag("Drel_obstacle"))
        blockers.push_back(o->transform().position());
    for (carController* other : FindObjectsOfType<carController>())
        if (other != this) {
            blockers.push_back(other->transform().position());
            others.push_back(track.GetPositionOnTrack(other->gameObject()));
        }
    auto poseAt = [&](int ahead) -> std::optional<CarPose> {
        const int i = ((here + ahead) % n + n) % n;
        const Vector3 at = points[static_cast<size_t>(i)];
        const bool clear = std::none_of(blockers.begin(), blockers.end(), [&](const Vector3& b) {
            return Distance(Vector3(b.x, 0.f, b.z), Vector3(at.x, 0.f, at.z)) < 6.f;
        });
        if (!clear) return std::nullopt;
        const Vector3 next = points[static_cast<size_t>((i + 1) % n)];
        Vector3 dir = next - at;
        dir.y = 0.f;
        return CarPose{at + Vector3(0.f, 0.3f, 0.f), LookRotation(Normalized(dir), vec::up)};
    };
    // Whether putting the car `ahead` points on would carry it past another car: a reset gains
    // no places (from the back of the grid it would jump the whole field).
    auto passes = [&](int ahead) {
        return std::any_of(others.begin(), others.end(), [&](int o) {
            const int gap = ((o - here) % n + n) % n;
            return gap > 0 && gap < ahead;
        });
    };
    // A little ahead, then on until nothing is within reach of the spot, without passing a car;
    // with cars in the way, the first clear spot behind them going back.
    int ahead = 2;
    for (; ahead < 2 + n / 4 && !passes(ahead); ++ahead)
        if (auto pose = poseAt(ahead)) return pose;
    if (ahead < 2 + n / 4)
        for (int back = ahead - 1; back > -n / 8; --back)
            if (!passes(back))
                if (auto pose = poseAt(back)) return pose;
    for (ahead = 2; ahead < 2 + n / 4; ++ahead) // nowhere clear behind: on past them after all
        if (auto pose = poseAt(ahead)) return pose;
    return std::nullopt;
}

void carController::resetCarPosTolastWp() {
    if (!m_rb) return;
    if (std::optional<CarPose> pose = TrackPose()) {
        PutAt(*pose);
        ++m_recoveries;
        return;
    }
    if (!lastWayPointPosition) return;
    m_rb->SetPosition(lastWayPointPosition->position);
    m_rb->SetRotation(lastWayPointPosition->rotation);
    ++m_recoveries;
}

void carController::check() {
    Vector3 p = transform().position();
    Vector3 blocked{std::trunc(m_posBlocked.x) + 0.1f, std::trunc(m_posBlocked.y) + 0.1f,
                    std::trunc(m_posBlocked.z) + 0.1f};
    // A car standing still because its driver asks for no drive is where it wants to be: left
    // alone (on a circuit, where that is the only way to tell; elsewhere, as before).
    const bool wantsToMove = !recoveryTrack || fwdInput > 0.f || backInput < 0.f;
    if ((stuckRecovery && wantsToMove && Distance(blocked, p) <= 10.f) || p.y < -20.f) {
        // Said once per stay: a parked car is found stuck at every check and would repeat it.
        if (!m_stuckReported) Log("  <= 1.0f :: ");
        m_stuckReported = true;
        resetCarPosTolastWp();
    } else {
        m_stuckReported = false;
    }
    m_posBlocked = transform().position();
    if (currSpeed > 10.f && m_posBlocked.y > 0.f)
        lastWayPointPosition = CarPose{m_posBlocked, transform().rotation()};
}

} // namespace driving
