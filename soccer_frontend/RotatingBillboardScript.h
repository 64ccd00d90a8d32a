#pragma once
// The stadium's turning advertisement boards. A board is a row of three-sided prisms (its parts,
// left to right), each face carrying one of three advertisement pictures. RotatingBillboardScript
// waits, turns every part by one face (120 degrees) in one of five start patterns, and repeats for
// ever; AnimationCycler on the same board moves to the next pattern after every completed turn
// and shows its name.
//
// Units: degrees, and seconds of game time.
#include <functional>
#include <string>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/core/Routine.h"
#include "engine_interface/ui/Ui.h"

namespace soccer_frontend {

enum class OperationDirection : int {
    AllAtOnce = 0,
    LeftToRight = 1,
    RightToLeft = 2,
    InsideOut = 3,
    OutsideIn = 4
};

// "All at once", "Left to right", "Right to left", "Inside out", "Outside in"; "Unknown" otherwise.
const char* OperationDirectionDescription(OperationDirection d);
// The parts a pattern starts, step by step (one step per WaitTimeBetweenParts), for `parts` parts.
// A part may be named in two steps (the middle one of OutsideIn with an odd count).
std::vector<std::vector<int>> StartSteps(OperationDirection d, int parts);

class RotatingBillboardScript : public eng::Component {
public:
    soccer_frontend::OperationDirection OperationDirection = soccer_frontend::OperationDirection::AllAtOnce;
    float Turnspeed = 70.f;            // degrees per second
    float WaitBeforeTurnTime = 5.f;    // seconds from the end of one turn to the start of the next
    float WaitTimeBetweenParts = 0.1f; // seconds between starting parts in the staggered patterns
    std::string Advertisement1, Advertisement2, Advertisement3; // texture names; may change while running
    std::vector<eng::Ref<eng::GameObject>> AdvertisementParts;  // scene: the prisms, left to right
    std::vector<float> turned; // degrees each part has turned in the current turn
    std::vector<bool> turn;    // the part is turning
    int partIndex = 0;         // the stagger position

    // Told when every part has finished its turn (the board's "AnimationEnded").
    std::vector<std::function<void()>> animationEnded;

    void Start() override;
    void Update() override;

private:
    eng::Routine TurnCycle();
    void ApplyAdvertisements();
    std::string m_applied[3]; // the picture last applied to material slots 0, 1, 2
};

class AnimationCycler : public eng::Component {
public:
    eng::Ref<eng::TextMesh> OperationDirectionLabel; // scene: optional
    eng::Ref<RotatingBillboardScript> board;         // found on the same object before the first frame

    void Start() override;
    // The board finished a turn: the next pattern (after OutsideIn, AllAtOnce again).
    void AnimationEnded();

private:
    void ShowPattern();
};

} // namespace soccer_frontend
