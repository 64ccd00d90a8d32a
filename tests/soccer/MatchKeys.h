#pragma once
// Plays the human side of the whole match scene with the desktop keys only, as a person at the
// window would: it looks at where the ball, its player and the others are and at what the screen
// asks for, and presses keys. Nothing in the match is set or called directly.
//
// KeyPlayer holds the direction keys (read as the screen's right and up, MatchKeyAxes, as the game
// reads them) and taps keys for a frame. KeyPolicy decides each frame: Enter on the kick-off and
// statistics panels, J on a restart prompt, and in play: run at a loose ball or at the holder and
// tackle (L) beside it; with the ball, run at the goal, pass (J) when an opponent blocks the way,
// shoot (K) within range.
#include <string>

#include "engine_interface/core/Engine.h"
#include "engine_interface/input/Input.h"
#include "soccer/InGameState_Script.h"
#include "soccer/SoccerBallController.h"
#include "tests/support/SceneFixture.h"

namespace soccer_test {

class KeyPlayer {
public:
    explicit KeyPlayer(testing_support::SceneFixture& f) : m_f(f) {}

    // Holds the direction keys nearest to the level direction `world` (none for a zero vector)
    // from the next frame on: one or two of the arrows, as a person presses them.
    void Run(const eng::Vector3& world);
    void Stop() { Run(eng::Vector3(0.f)); }
    // Down for one frame, then up.
    void Tap(eng::KeyCode k);
    void Step();
    void StepSeconds(float seconds);

private:
    void Hold(eng::KeyCode k, bool down);
    testing_support::SceneFixture& m_f;
    eng::KeyCode m_tapped = eng::KeyCode::None;
};

// What the policy did, for the test to look at.
struct KeyPolicyCounts {
    int enters = 0, restartPasses = 0, passes = 0, shots = 0, tackles = 0;
};

class KeyPolicy {
public:
    KeyPolicy(testing_support::SceneFixture& f, KeyPlayer& keys) : m_f(f), m_keys(keys) {}

    // Looks at the screen and presses this frame's keys (then the caller steps the frame).
    void Decide();
    const KeyPolicyCounts& counts() const { return m_counts; }

private:
    void WithTheBall(const eng::GameObject& me);
    bool Ready(float& since, float wait);
    testing_support::SceneFixture& m_f;
    KeyPlayer& m_keys;
    KeyPolicyCounts m_counts;
    float m_sinceEnter = 0.f, m_sinceAction = 0.f, m_promptSeen = 0.f, m_holding = 0.f;
};

} // namespace soccer_test
