#pragma once
// The flick shot of a human side's unit: press on the unit, drag away and let go, and the unit is
// launched the opposite way with a power that grows with the drag up to a cap, scaled by the
// side's team. While the pointer is held the arrow plane, power circle and aim arrow show the shot
// and the mirror helper marks where the unit will head. The release hands over to the game flow's
// post-shot routine, which passes the turn.
#include <string>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/physics/PhysicsTypes.h"
#include "engine_interface/render/Camera.h"
#include "kits/FlickGameController.h"

namespace flick {

class playerController : public eng::Component {
public:
    static constexpr float kShowThreshold = 0.75f; // metres of drag below which nothing shows or launches
    static constexpr float kPowerPerMetre = 9.f;
    static constexpr float kShotOrPass = 24.f; // |F| above this counts as a shot
    static constexpr float kReduceFrom = 40.f; // |F| from which a launch is cut to 85 %

    int unitIndex = 0; // 1-based within its side
    eng::Ref<eng::GameObject> selectionCircle;
    eng::Ref<eng::GameObject> helperBegin, helperEnd, arrowPlane, shootCircle, aimPivot, aimArrow,
        aimArrowBody;
    eng::Ref<eng::GameObject> gameController;
    float currentDistance = 0.f;
    float safeDistance = 0.f;
    float pwr = 0.1f;
    eng::Vector3 shootDirectionVector{0.f};
    float shootTime = 0.f; // game time of the last launch
    int timeAllowedToShoot = 10000;
    eng::RaycastHit hitInfo;
    eng::Ray ray;

    void Awake() override;
    void Update() override;

    // Pointer entry points (the board's pointer routing calls them for the pressed unit).
    void OnMouseDrag(); // every frame while the pointer that pressed on the unit is held
    void OnMouseUp();   // when that pointer is released, wherever

    void manageArrowTransform();
    void castRay();
    void sweepTest();

    // The arrow angle of the last drag step (degrees about z) and the last launch impulse (N s).
    float arrowAngle() const { return m_theta; }
    eng::Vector3 lastImpulse() const { return m_lastImpulse; }
    // The disc's forward and right axes on the board.
    eng::Vector3 BoardForward() const;
    eng::Vector3 BoardRight() const;

    // The launch rules, shared with the tests: the impulse of a drag, before the side's factor ...
    static float PowerFor(float distance, float maxDistance);
    // ... the arrow scale of a capped drag distance ...
    static float ArrowScale(float safeDistance);
    // ... and the impulse after the side's factor (from the team's power) and the reduction.
    static eng::Vector3 LaunchImpulse(const eng::Vector3& direction, float pwr, float teamPower);

private:
    kits::FlickGameController* Flow() const;
    bool MyTurn() const;  // it is this unit's side's turn
    bool Keeping() const; // the shoot-out: this unit keeps goal against the computer's kick
    void KeeperSwipe();   // a swipe on the keeper: it dives where the swipe points
    void PenaltyKick(kits::FlickGameController& flow, const eng::Vector3& impulse);
    bool OtherTurn() const; // it is the other human side's turn
    int TeamFlag() const;   // the team of the unit's side, -1 when it is not that side's turn
    void HideVisuals();

    float m_theta = 0.f;
    eng::Vector3 m_lastImpulse{0.f};
};

} // namespace flick
