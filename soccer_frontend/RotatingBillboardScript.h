#pragma once
// A rotating advertisement board: a row of three-sided prisms (the parts, left to right), each
// face carrying one of three advertisements. The board waits WaitBeforeTurnTime seconds, turns
// every part by one face (120 degrees) in the current pattern, and starts over, for as long as it
// exists. A part rests exactly on a face after each turn (a multiple of 120 degrees from the
// angle it was built at), however far a long frame carried it.
// When the last part of a turn comes to rest the board tells the AnimationCycler on its object
// (if any), which moves on to the next pattern.
#include <cstdint>
#include <string>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/core/Routine.h"

namespace soccer_frontend {

enum class OperationDirection : int {
    AllAtOnce = 0,
    LeftToRight = 1,
    RightToLeft = 2,
    InsideOut = 3,
    OutsideIn = 4,
};

// "All at once", "Left to right", ...; "Unknown" for a value outside the enumeration.
std::string Describe(OperationDirection direction);

// The start order of a staggered pattern for `parts` parts: one group per wait, each group the
// parts marked before that wait (a part may be marked twice). AllAtOnce is one group of all.
std::vector<std::vector<int>> StartGroups(OperationDirection direction, int parts);

class RotatingBillboardScript : public eng::Component {
public:
    static constexpr float kFaceDegrees = 120.f;

    soccer_frontend::OperationDirection OperationDirection = soccer_frontend::OperationDirection::AllAtOnce;
    float Turnspeed = 70.f;            // degrees per second
    float WaitBeforeTurnTime = 5.f;    // seconds between the end of one turn and the next
    float WaitTimeBetweenParts = 0.1f; // seconds between starting successive parts
    // Texture names; empty keeps what a face shows. May change while the board runs.
    std::string Advertisement1, Advertisement2, Advertisement3;
    std::vector<eng::Ref<eng::GameObject>> AdvertisementParts; // scene: the prisms, left to right

    std::vector<float> turned; // degrees each part turned in the current turn
    std::vector<bool> turn;    // the part is turning
    int partIndex = 0;         // the stagger position

    void Start() override;
    void Update() override;

    // Completed turns since the board started (each one ended with "AnimationEnded").
    int turnsCompleted() const { return m_turns; }

private:
    eng::Routine TurnCycle();
    std::vector<float> m_startYaw; // each part's local yaw at the start: its faces are 120 apart from it
    void ApplyAdvertisements();
    void AnimationEnded();

    // The advertisement last applied at material slots 0, 1 and 2.
    std::string m_applied[3];
    bool m_cycleRunning = false; // the cycle is waiting or still starting parts
    bool m_turnActive = false;   // parts were started and the turn has not ended yet
    int m_turns = 0;
};

} // namespace soccer_frontend
