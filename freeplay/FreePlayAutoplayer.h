#pragma once
// Tours the free-play world by itself through the player's own controls: it holds keys (W, A/D,
// Left Shift, the helicopter's Space and C) and taps the on-screen buttons with a finger. It
// reads where things are and never writes game state. The tour: close the how-to-play card of a
// first start, pick a look, walk to a car, get in, drive, get out, walk to the helicopter's call
// point, fly up, forward and down, leave it, visit the gun store, buy the AK, leave, aim and
// shoot at the range, reload, pick up two stars, wait for the police, switch the radio; then it
// strolls between the plaza's corners.
// A step that cannot finish in time is given up, so the tour always goes on.
#include <string>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/input/Input.h"

namespace eng {
class Button;
class GameObject;
} // namespace eng

namespace freeplay {

class FreePlayManager;
class FreePlayBehaviror;

class FreePlayAutoplayer : public eng::Component {
public:
    enum class Step {
        PickLook,
        WalkToCar,
        GetIn,
        Drive,
        GetOut,
        WalkToHelicopter,
        Climb,
        Cruise,
        Descend,
        LeaveHelicopter,
        WalkToStore,
        Buy,
        LeaveStore,
        WalkToRange,
        FaceTarget,
        Shoot,
        Reload,
        StarOne,
        StarTwo,
        WaitForPolice,
        Radio,
        Stroll,
    };

    float stepTimeout = 40.f; // seconds a step may take before the tour moves on

    void Start() override;
    void Update() override;

    Step step() const { return m_step; }
    int taps() const { return m_taps; }
    int stepsGivenUp() const { return m_givenUp; }

private:
    void Next();
    void Hold(eng::KeyCode key, bool down);
    void ReleaseAll();
    // Walks (running) towards a point; true once within `radius` metres.
    bool WalkTo(const eng::Vector3& target, float radius);
    // Turns on the spot to face a point; true when facing it.
    bool Face(const eng::Vector3& target);
    void Tap(const std::string& buttonName);
    eng::GameObject* Character() const;

    eng::Ref<FreePlayManager> m_manager;
    Step m_step = Step::PickLook;
    float m_inStep = 0.f; // seconds in the current step
    int m_count = 0;      // per-step counter
    int m_taps = 0;
    int m_givenUp = 0;
    int m_strollCorner = 0;
    float m_lastHeight = 0.f;
    // Walking into something that does not give way: a side step round it.
    float m_blockedFor = 0.f, m_sideStep = 0.f;
    eng::Vector3 m_lastAt{0.f};
    bool m_tapDown = false;
    eng::Vector2 m_tapAt{0.f};
    bool m_held[static_cast<int>(eng::KeyCode::Count)] = {};
};

} // namespace freeplay
