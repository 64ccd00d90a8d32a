#pragma once
// Moves the on-foot character with the keyboard: four short rays find the ground, W/S walk
// (Left Shift runs), A/D turn, E/Q side-step, Space jumps; the animation controller gets
// "idle", "grounded", "walk", "turn", "run" and "strafe" every frame. The on-screen stick
// answers the same "Vertical" and "Horizontal" axes the walk and turn parameters read.
#include <array>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace eng {
class Animator;
class Rigidbody;
} // namespace eng

namespace freeplay {

class charactermove : public eng::Component {
public:
    float jumpforce = 0.f; // set to 100 before the first frame
    bool gr = false;       // on the ground

    // Where the ground probes start, from the character's position (metres), in this order.
    static constexpr std::array<eng::Vector3, 4> kProbes{
        eng::Vector3{0.1f, 0.05f, 0.1f}, eng::Vector3{0.075f, 0.05f, -0.02f},
        eng::Vector3{-0.1f, 0.05f, 0.08f}, eng::Vector3{-0.1f, 0.05f, -0.05f}};
    static constexpr float kProbeLength = 0.1f;
    // One more probe from the centre, reaching further: a character whose round foot rests on the
    // edge of a kerb or a step, all four probes over the lower ground, still stands (and walks).
    static constexpr float kEdgeProbeLength = 0.3f;

    // Walking with the on-screen stick: a deflection past this counts as the key held.
    float stickThreshold = 0.3f;

    // Ground speeds, m/s: a person walks about 1.4 and runs 3 to 6.
    float walkSpeed = 1.4f, runSpeed = 4.5f;
    float backSpeed = 1.f, runBackSpeed = 2.f;
    float stepSpeed = 1.f, runStepSpeed = 2.f; // side steps

    void Start() override;
    void Update() override;

private:
    eng::Ref<eng::Animator> m_anim;
    eng::Ref<eng::Rigidbody> m_body;
};

} // namespace freeplay
