// The match scene's keepers: their behaviour (ball, hand, the centre they clear towards, the match
// flow) and the dive volumes in front of each goal and beside each keeper.
#include "engine_interface/physics/ColliderShapes.h"
#include "scenes/MatchScene.h"
#include "soccer/GoalKeeperJump.h"
#include "soccer/GoalKeeperJump_Down.h"
#include "soccer/GoalKeeper_Script.h"
#include "soccer/InGameState_Script.h"
#include "soccer/SoccerBallController.h"

namespace scenes::match {

using eng::GameObject;
using eng::Vector3;

namespace {

// The high and low dive volumes in front of a goal (sign -1: the -z goal). They reach from 1 to 8 m
// either side of the middle and from 1.5 to 9 m out; "Left" is the keeper's own left.
void FrontDiveVolumes(eng::Scene& scene, float sign, soccer::GoalKeeper_Script& keeper) {
    constexpr float kSplit = 1.3f; // metres above the grass between the low and the high volumes
    const float z = sign * (kHalfLength - 5.25f);
    for (bool left : {true, false}) {
        // The keeper facing +z has its left at -x; the one facing -z at +x.
        const float x = (left ? -1.f : 1.f) * (sign < 0.f ? 1.f : -1.f) * 4.5f;
        for (bool up : {true, false}) {
            const std::string name =
                std::string("Trigger_") + (up ? "Up_" : "Down_") + (left ? "Left" : "Right");
            const float y = up ? kGround + (kSplit + kGoalHeight + 0.5f) / 2.f : kGround + kSplit / 2.f;
            const float h = up ? kGoalHeight + 0.5f - kSplit : kSplit;
            GameObject& v = scene.Spawn(name).At({x, y, z});
            v.Add<eng::BoxCollider>(Vector3(7.f, h, 7.5f)).SetIsTrigger(true);
            v.Add<soccer::GoalKeeperJump>().goalKeeper = &keeper;
        }
    }
}

// The low volumes beside a keeper, children of it, so that they go where it goes.
void SideDiveVolumes(GameObject& keeperObj, soccer::GoalKeeper_Script& keeper) {
    for (bool left : {true, false}) {
        GameObject& v =
            keeperObj.Child(left ? "JumpZone_Left" : "JumpZone_Right", Vector3(left ? -2.f : 2.f, 0.4f, 0.6f))
                .Tag(left ? "GoalKeeper_Jump_Left" : "GoalKeeper_Jump_Right");
        v.Add<eng::BoxCollider>(Vector3(2.6f, 0.8f, 1.6f)).SetIsTrigger(true);
        v.Add<soccer::GoalKeeperJump_Down>().goalKeeper = &keeper;
    }
}

} // namespace

void BuildKeepers(eng::Scene& scene, MatchLayout& layout) {
    GameObject* center = scene.Find("CenterSpot");
    for (bool human : {true, false}) {
        GameObject* obj = scene.Find(human ? "Keeper_1" : "Keeper_Oponent_1");
        if (!obj) continue;
        auto& k = obj->Add<soccer::GoalKeeper_Script>();
        k.Name = obj->name;
        k.sphere = layout.ball;
        k.inGame = layout.flow;
        k.center_field = eng::Ref<GameObject>(center);
        if (eng::Transform* hand = obj->transform().Find("RightHand")) k.hand_bone = &hand->gameObject();
        FrontDiveVolumes(scene, human ? -1.f : 1.f, k);
        SideDiveVolumes(*obj, k);
    }
}

} // namespace scenes::match
