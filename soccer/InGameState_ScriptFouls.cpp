// Fouls: a foul in open play stops the match for a free kick to the fouled side where it happened,
// or, inside the offender's own penalty area, for a penalty. Both are taken through the free-kick
// states (FAULT, FAULT_AIMING, FAULT_REMOVING); a penalty is set up and struck in its own way.
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "soccer/GoalKeeper_Script.h"
#include "soccer/InGameState_Script.h"
#include "soccer/MatchStats.h"
#include "soccer/PitchGeometry.h"
#include "soccer/SoccerBallController.h"
#include "soccer/SoccerPlayerController.h"
#include "soccer/VolumeBox.h"

namespace soccer {

using eng::GameObject;
using eng::Vector3;

namespace {

constexpr float kPenaltyRunUp = 2.f;      // metres the taker stands behind the spot
constexpr float kPenaltyAimHalf = 3.4f;   // metres either side of the goal's middle it aims at
constexpr float kOutsideTheArea = 1.5f;   // metres beyond the area's line the others wait
constexpr float kPenaltyKeeperOut = 0.5f; // metres the keeper stands in front of its line

bool InsideFlat(const VolumeBox& box, const Vector3& p) {
    return p.x >= box.min.x && p.x <= box.max.x && p.z >= box.min.z && p.z <= box.max.z;
}

} // namespace

void InGameState_Script::CallFoul(GameObject& offender, GameObject& fouled) {
    if (state != InGameState::PLAYING || !sphere) return;
    const bool humanOffends = PlaysForHumanSide(&offender);
    const Vector3 at = fouled.transform().position();
    GameObject* ownArea = (humanOffends ? penaltyAreaHuman : penaltyAreaOponent).Get();
    penaltyKick = ownArea && InsideFlat(VolumeBoxOf(*ownArea), at);
    // The fouled side attacks the offender's goal: it aims there, and the others gather there.
    throw_goal = humanOffends ? throwGateHuman : throwGateOponent;
    if (ownArea) areaCorner = ownArea;
    // The side that did not touch it last takes the free kick: the offender counts as the last
    // toucher whatever touches the ball during the pause before it.
    lastTouched = &offender;
    foulOffender = &offender;
    foulSpot = Vector3(at.x, sphere->transform().position().y, at.z);
    if (auto* stats = GetComponent<MatchStats>()) {
        stats->CountFoul(humanOffends ? Side::Human : Side::Computer);
        if (penaltyKick) stats->CountPenalty(humanOffends ? Side::Computer : Side::Human);
    }
    eng::Log("Foul: " + offender.name + " on " + fouled.name + (penaltyKick ? " (penalty)" : ""));
    sphere->owner = nullptr;
    sphere->SetVelocity(Vector3(0.f));
    sphere->PlaceAt(foulSpot);
    // Set up on the next frame: in a pause of the usual 2 s the players would play on with a ball
    // that is still on the pitch.
    timeToChangeState = 0.f;
    state = InGameState::FAULT;
}

// Ball on the spot, the taker a run-up behind it facing the goal, the keeper on its line, everyone
// else outside the area; the aim is drawn across the goal mouth.
void InGameState_Script::SetUpPenalty(GameObject& taker) {
    const bool humanTakes = PlaysForHumanSide(&taker);
    const float goalLine = humanTakes ? pitch::kHalfLength : -pitch::kHalfLength;
    const float towardGoal = humanTakes ? 1.f : -1.f;
    const Vector3 ball = sphere->transform().position();
    const Vector3 spot(0.f, ball.y, goalLine - towardGoal * pitch::kPenaltySpotDistance);
    sphere->SetVelocity(Vector3(0.f));
    sphere->PlaceAt(spot);
    penaltyAim = Vector3(eng::Random::Range(-kPenaltyAimHalf, kPenaltyAimHalf), spot.y, goalLine);

    const float areaLine = goalLine - towardGoal * (pitch::kPenaltyAreaDepth + kOutsideTheArea);
    for (auto* side : {&players, &oponents})
        for (auto& member : *side) {
            SoccerPlayerController* p = PlayerOf(member);
            if (!p) continue;
            p->state = Player_State::RESTING;
            if (member.Get() == &taker) continue;
            const Vector3 m = member->transform().position();
            const bool inside = (m.z - areaLine) * towardGoal > 0.f;
            if (inside) member->transform().SetPosition(Vector3(m.x, m.y, areaLine));
        }
    const Vector3 t = taker.transform().position();
    taker.transform().SetPosition(Vector3(spot.x, t.y, spot.z - towardGoal * kPenaltyRunUp));
    taker.transform().LookAt(Vector3(penaltyAim.x, t.y, penaltyAim.z));
    if (PlayerOf(&taker)) PlayerOf(&taker)->state = Player_State::THROW_CORNER;

    if (GameObject* k = (humanTakes ? keeper_oponent : keeper).Get()) {
        const Vector3 kp = k->transform().position();
        k->transform().SetPosition(Vector3(0.f, kp.y, goalLine - towardGoal * kPenaltyKeeperOut));
        k->transform().LookAt(Vector3(spot.x, kp.y, spot.z));
        // It faces the taker where it stands until the ball comes its way.
        if (auto* g = k->GetComponent<GoalKeeper_Script>()) g->state = GoalKeeper_State::WALKAROUND;
    }
}

} // namespace soccer
