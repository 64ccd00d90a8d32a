#pragma once
// Plays the human side of a match by itself, through the same controls a player uses: it drags
// the on-screen joystick with the pointer and taps the pass, shoot and tackle buttons with a
// finger. It reads the pitch (where the ball, its holder and the controlled player are) and never
// writes game state. Simple rules: run at a loose ball or at the opponent holding it (and tackle
// when close), run at the opponent goal with the ball, shoot in range, pass now and then.
// For demonstrations, soak runs and benchmarks (`--autoplay`).
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"

namespace kits {
class Joystick;
}

namespace soccer {

class InGameState_Script;
class SoccerBallController;

class MatchAutoplayer : public eng::Component {
public:
    float shootFromZ = 46.f;      // metres: shoots between this line ...
    float shootToZ = 60.f;        // ... and this one (nearer the goal it turns back out first) ...
    float shootHalfWidth = 18.f;  // ... and within this distance of the middle
    float snapShotExtra = 8.f;    // metres further out it shoots from when an opponent is closing it down ...
    float snapShotPressure = 3.f; // ... within this distance
    float passAfterMin = 2.f;     // seconds of holding before a pass, drawn from this range
    float passAfterMax = 5.f;
    float tackleReach = 3.5f;      // metres from the opposing holder at which it taps tackle
    float tackleCooldown = 1.5f;   // seconds between tackle taps
    float turnPerFrame = 35.f;     // degrees: the stick turns no faster with the ball (a sharp turn drops it)
    float dodgeReach = 2.5f;       // metres: it steps round an opponent ahead nearer than this
    float pressReach = 18.f;       // metres: in its own half an opponent this near makes it play the ball
    float fallBackAfterShot = 6.f; // seconds it falls back after a shot rather than chase the rebound
    float deepRebound = 69.f;      // metres: a rebound beyond this line is fetched at once
    float shadowDistance = 10.f;   // metres goal-side of an opposing holder it waits at
    float holdLineZ = -25.f;       // metres: waiting, it stays behind this line, and goes in only past it
    float commitChance = 0.15f;    // 0..1: chance per second of going in for the ball past that line ...
    float defendFromZ = -54.f;     // ... which it always does once the holder is past this line
    float pitchHalfWidth = 41.5f;  // metres: it runs no further out than this (the foot of the banks) ...
    float pitchHalfLength = 72.f;  // ... nor further along (the foot of the banks, the back of the nets)

    void Start() override;
    void Update() override;

    float restartAfter = 1.f;           // seconds a human-side restart waits before it taps pass to take it
    int taps() const { return m_taps; } // buttons tapped so far

private:
    eng::Vector2 Decide();
    eng::Vector2 WithBall(eng::GameObject& me);
    eng::Vector2 WithoutBall(eng::GameObject& me);
    eng::Vector3 AgainstHolder(const eng::Vector3& pos, const eng::Vector3& holderAt, eng::Vector3 target);
    eng::Vector2 StickFor(const eng::Vector3& worldDirection) const;
    void DriveStick(eng::Vector2 value);
    void Tap(const eng::Ref<eng::Button>& button);

    eng::Ref<SoccerBallController> m_ball;
    eng::Ref<InGameState_Script> m_flow;
    eng::Ref<kits::Joystick> m_stick;
    eng::Ref<eng::Button> m_pass, m_shoot, m_tackle;
    eng::Ref<eng::Button> m_queuedTap;
    std::vector<eng::Ref<eng::GameObject>> m_opponents; // the computer side's outfield players
    bool m_tapDown = false;
    eng::Vector2 m_tapAt{0.f};
    bool m_pointerDown = false;
    int m_sincePress = 2;                  // frames since the stick was pressed
    eng::Vector3 m_heading{0.f, 0.f, 1.f}; // last commanded direction while holding the ball
    float m_holding = 0.f;                 // seconds the controlled player has held the ball
    float m_passAfter = 3.f;
    float m_sinceTackle = 100.f;
    float m_sinceShot = 100.f;
    float m_sinceDecision = 0.f;
    float m_commitLeft = 0.f;   // seconds left of a challenge it has gone in for
    float m_fallBackLeft = 0.f; // seconds left of falling back after a shot
    int m_taps = 0;
    float m_restartWait = 0.f; // seconds the human side's restart taker has waited for its button
};

} // namespace soccer
