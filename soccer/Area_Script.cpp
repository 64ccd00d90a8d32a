/*
 * Gives orders when bodies cross the edge of a penalty area, by writing the state of players and
 * keepers rather than moving them. The trigger callbacks just unwrap the collider; BodyEntered
 * reacts to the ball and its owner, BodyLeft to the tag of what went out. Both reach a keeper
 * through SendKeeperHome.
 */
#include "soccer/Area_Script.h"

#include "engine_interface/animation/Animator.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Transform.h"
#include "engine_interface/physics/Collider.h"
#include "soccer/GoalKeeper_Script.h"
#include "soccer/InGameState_Script.h"
#include "soccer/SoccerBallController.h"
#include "soccer/SoccerPlayerController.h"

namespace soccer {

using eng::GameObject;

namespace {
void SendKeeperHome(GameObject* keeper) {
    if (!keeper) return;
    if (auto* k = keeper->GetComponent<GoalKeeper_Script>()) k->state = GoalKeeper_State::GO_ORIGIN;
}
} // namespace

void Area_Script::OnTriggerEnter(eng::Collider& other) {
    BodyEntered(other.gameObject());
}

void Area_Script::OnTriggerExit(eng::Collider& other) {
    BodyLeft(other.gameObject());
}

void Area_Script::BodyEntered(GameObject& body) {
    if (!body.CompareTag("Ball")) return;
    auto* ball = body.GetComponent<SoccerBallController>();
    // The owner's tag decides, so a loose ball or one carried by the other side changes nothing
    // here.
    if (!ball || !ball->owner || !ball->owner->CompareTag("OponentTeam")) return;
    if (SoccerPlayerController* holder = PlayerOf(ball->owner)) {
        holder->state = Player_State::SHOOTING;
        if (holder->animator) holder->animator->Play("shoot");
    }
    SendKeeperHome(eng::FindWithTag("GoalKeeper"));
}

void Area_Script::BodyLeft(GameObject& body) {
    const std::string& tag = body.tag;
    if (tag.find("GoalKeeper") == std::string::npos) return;
    // A dive volume tagged, say, "GoalKeeper_Jump_Left" is a child of its keeper, so the order
    // goes to the parent.
    if (tag.find("Jump") != std::string::npos) {
        eng::Transform* parent = body.transform().parent();
        if (parent) SendKeeperHome(&parent->gameObject());
    } else if (tag == "GoalKeeper") {
        SendKeeperHome(&body);
    }
}

} // namespace soccer
