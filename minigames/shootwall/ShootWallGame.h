#pragma once
// The wall-kicking game in the scene: the ball waits on the spot; press below the wall, drag
// (sideways to aim, longer for power) and let go to kick. The ball flies on the physics layer;
// when it strikes the wall the target under it (if any) scores, and the ball comes back to the
// spot. The targets on the wall follow the round's clock.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/physics/Rigidbody.h"
#include "minigames/common/MiniGame.h"
#include "minigames/shootwall/WallRules.h"

namespace minigames::shootwall {

class ShootWallGame : public eng::Component {
public:
    eng::Ref<MiniGame> game;
    eng::Ref<eng::Rigidbody> ball;
    std::vector<eng::Ref<eng::GameObject>> targetObjects; // one per target of a level, on the wall
    eng::Vector3 spot{0.f, kBallRadius, 0.f};
    float giveUpAfter = 3.5f; // seconds a kick may fly before it counts as a miss
    float backAfter = 0.6f;   // seconds from the wall to the ball back on the spot
    float fieldOfView = 50.f; // degrees, vertical, on a landscape screen

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // The ball met something; the ball's component calls this.
    void BallStruck(const eng::GameObject& other);
    // Kicks by a drag in reference pixels (as a release does); false when not ready or too short.
    bool Kick(eng::Vector2 drag);

    bool ready() const { return m_state == State::Ready; }
    int level() const { return m_level; }
    int ballsLeft() const { return m_ballsLeft; }
    int roundHits() const { return m_roundHits; }
    float clock() const { return m_clock; }
    float wind() const { return m_wind; } // this round's sideways push on a ball in flight
    // A struck target swells and settles back for a moment.
    float pulse(int target) const {
        return target >= 0 && target < static_cast<int>(m_pulse.size()) ? m_pulse[static_cast<size_t>(target)]
                                                                        : 0.f;
    }
    const std::vector<Target>& targets() const { return m_targets; }

private:
    enum class State { Ready, Flying, Back };
    void Resolve(int target);
    void EndBall();
    void StartLevel(int level);
    void Layout();

    State m_state = State::Ready;
    std::vector<Target> m_targets;
    int m_level = 1;
    int m_ballsLeft = kBallsPerRound;
    int m_roundHits = 0;
    int m_totalHits = 0;
    float m_clock = 0.f; // seconds of the round, for the sliding targets
    float m_wind = 0.f;
    std::vector<float> m_pulse; // per target: seconds left of its hit reaction
    float m_idlePulse = 0.f;
    float m_stateTime = 0.f;
    bool m_pressed = false;
    eng::Vector2 m_pressAt{0.f};
};

// On the ball: passes what it strikes to the game.
class ShootWallBall : public eng::Component {
public:
    eng::Ref<ShootWallGame> owner;
    void OnCollisionEnter(const eng::Collision& c) override;
};

} // namespace minigames::shootwall
