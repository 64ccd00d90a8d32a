#pragma once
// Poses the character's skeleton from its animation controller every frame: a walk or run
// cycle paced by the body's speed, side steps, the jump, the raised weapon arms while aiming,
// the recoil kick after "Shooting", the dip of a weapon change, and the reload motion, at whose
// end it sends the reload's end event to the weapon handling. It runs first in the controller's
// inverse-kinematics pass, so the aim pose bends the spine and chest it has just placed.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"

namespace eng {
class Animator;
class GameObject;
class Rigidbody;
} // namespace eng

namespace freeplay {

class ShootAiBehaviour;

class HumanoidPoser : public eng::Component {
public:
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::Rigidbody> body;
    eng::Ref<ShootAiBehaviour> shooter;
    eng::Ref<eng::GameObject> hips, spine, chest, head;
    eng::Ref<eng::GameObject> leftUpperArm, leftLowerArm, rightUpperArm, rightLowerArm;
    eng::Ref<eng::GameObject> leftThigh, leftShin, rightThigh, rightShin;
    float reloadSeconds = 1.2f; // length of the reload motion

    void Pose();
    float phase() const { return m_phase; }

private:
    float m_phase = 0.f;   // walk cycle, radians
    float m_recoil = 0.f;  // 0..1, decays after a shot
    float m_change = 0.f;  // 0..1, decays after a weapon change
    float m_reload = -1.f; // seconds into the reload motion, -1 when none
};

} // namespace freeplay
