#pragma once
// Plays the human side(s) of a flick match by itself, through the pointer as a player would: it
// presses on a unit, drags back over a few frames and lets go. Simple rule: the unit nearest the
// ball from behind it, aimed through the ball at the middle of the other goal, at full power.
// For demonstrations, soak runs and benchmarks (`--autoplay`); it never writes game state.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace kits {
class FlickGameController;
}

namespace flick {

class FlickAutoplayer : public eng::Component {
public:
    float thinkSeconds = 0.6f;    // wait at the start of a turn before pressing
    int dragFrames = 8;           // frames from the press to the full drag
    float dragLength = 3.f;       // metres of drag (3 is full power)
    float aimOffsetY = 0.f;       // metres off the middle of the goal it aims at (past a keeper)
    float keeperReaction = 0.35f; // the shoot-out: seconds after the computer's kick before it swipes ...
    float keeperError = 3.4f;     // ... and metres either way it may misjudge where the ball goes

    void Start() override;
    void Update() override;
    int launches() const { return m_launches; }

private:
    bool Plan(eng::Vector3& unitCentre, eng::Vector3& helperAt);
    bool PlanSwipe(eng::Vector3& keeperCentre, eng::Vector3& releaseAt);

    eng::Ref<kits::FlickGameController> m_flow;
    enum class Phase { Waiting, Dragging, Released } m_phase = Phase::Waiting;
    float m_waited = 0.f;
    int m_frame = 0;
    int m_turnSeen = -1;
    eng::Vector3 m_unit{0.f}, m_helper{0.f};
    int m_launches = 0;
};

} // namespace flick
