// The match flow's helpers: the periodic sanity check, the mini-map, the set-piece placements,
// the nearest-player search. The restarts and the orders to the keepers are in
// InGameState_ScriptRestarts.cpp.
#include <cmath>

#include "engine_interface/core/Random.h"
#include "engine_interface/render/Camera.h"
#include "soccer/InGameState_Script.h"
#include "soccer/PitchGeometry.h"
#include "soccer/SoccerBallController.h"
#include "soccer/SoccerPlayerController.h"
#include "soccer/VolumeBox.h"

namespace soccer {

using eng::GameObject;
using eng::Ref;
using eng::Vector3;

// A ball outside the playable volume is brought back.
namespace bounds = pitch;

// Works on one copy of the ball's position, taken before any move. The tests run in order and a
// later one overwrites the state of an earlier one, so a ball past both an end line and a side
// line ends as THROW_BAND. The map is refreshed even when there is no ball.
void InGameState_Script::checkEveryThingOK() {
    if (sphere) {
        const Vector3 p = sphere->transform().position();
        if (p.y < bounds::kMinHeight || p.y > bounds::kMaxHeight) {
            if (center) sphere->PlaceAt(center->transform().position());
            state = InGameState::KICK_OFF;
        }
        if (p.z < bounds::kMinZ || p.z > bounds::kMaxZ) state = InGameState::CORNER;
        // The throw-in is then taken at the last positionBand.
        if (p.x > bounds::kMaxX || p.x < bounds::kMinX) state = InGameState::THROW_BAND;
    }
    updateMiniMap();
}

float InGameState_Script::modifyRange(float y) {
    // Subtracting a negative height adds its size: -10 becomes 35 to 40. A result above 83 goes on
    // through the next fold as well.
    if (y < 0.f) y = eng::Random::Range(25.f, 30.f) - y;
    // This equals half the height plus the random draw: 100 becomes 102 to 125. Each call draws
    // afresh, so equal heights can give different results.
    if (y > 83.f) y = y - (y * 0.5f - eng::Random::Range(52.f, 75.f));
    return y;
}

namespace {
// Keeps a marker on its map: the screen-height fold can send players near or behind the camera
// far outside the map's rectangle.
eng::Vector2 OnMap(const eng::RectTransform& marker, eng::Vector2 p) {
    // The bounds come from the parent's rectangle; without one the point passes unchanged. For a
    // map 200 wide and 100 high, x is held to -100 to 100 and y to 0 to 100.
    const eng::Transform* parent = marker.transform().parent();
    const auto* map = parent ? parent->gameObject().GetComponent<eng::RectTransform>() : nullptr;
    if (!map) return p;
    const float halfWidth = map->sizeDelta.x * 0.5f, height = map->sizeDelta.y;
    return {eng::Clamp(p.x, -halfWidth, halfWidth), eng::Clamp(p.y, 0.f, height)};
}
} // namespace

void InGameState_Script::updateMiniMap() {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    // The last marker of each list stays where the scene put it.
    const size_t n = playersMapNode.size();
    // Written as j + 1 < n because n - 1 would wrap round on an empty list. The human side's
    // marker count bounds the computer side's markers too.
    for (size_t j = 0; j + 1 < n; ++j) {
        if (j < players.size() && players[j] && playersMapNode[j]) {
            const Vector3 world = players[j]->transform().position();
            vecPosMap = cam->WorldToScreenPoint(world);
            vecPosMap.y = modifyRange(vecPosMap.y);
            // Only the height comes from the screen point; the sideways place is the scaled world
            // x. A player at x 10 with a folded height of 60 lands at (45, 6).
            playersMapNode[j]->anchoredPosition =
                OnMap(*playersMapNode[j], {world.x * 4.5f, vecPosMap.y / 10.f});
        }
        if (j < oponents.size() && oponents[j] && j < opponentsMapNode.size() && opponentsMapNode[j]) {
            const Vector3 world = oponents[j]->transform().position();
            vecPosMap = cam->WorldToScreenPoint(world);
            vecPosMap.y = modifyRange(vecPosMap.y);
            opponentsMapNode[j]->anchoredPosition =
                OnMap(*opponentsMapNode[j], {world.x * 5.2f, vecPosMap.y / 10.f});
        }
    }
}

// After a foul, areaCorner can be the offender's penalty area, so the free kick gathers players
// there. RunFreeKick calls this before choosing the taker, who is therefore the nearest by the new
// random spots.
void InGameState_Script::PutPlayers(const std::vector<Ref<GameObject>>& arrayPlayers) {
    if (!areaCorner) return;
    const VolumeBox box = VolumeBoxOf(*areaCorner);
    for (auto& member : arrayPlayers) {
        SoccerPlayerController* p = PlayerOf(member);
        if (!p) continue;
        p->state = Player_State::RESTING;
        Vector3 pos = member->transform().position();
        pos.x = eng::Random::Range(box.min.x, box.max.x);
        pos.z = eng::Random::Range(box.min.z, box.max.z);
        member->transform().SetPosition(pos);
    }
}

// RunCornerSetUp picks the taker before this scatter and moves it to the flag afterwards, so a
// taker of the given role still ends at the flag.
void InGameState_Script::PutPlayersInCornerArea(const std::vector<Ref<GameObject>>& arrayPlayers,
                                                TypePlayer type) {
    if (!areaCorner) return;
    const VolumeBox box = VolumeBoxOf(*areaCorner);
    for (auto& member : arrayPlayers) {
        SoccerPlayerController* p = PlayerOf(member);
        if (!p || p->playerType != type) continue;
        Vector3 pos = member->transform().position();
        pos.x = eng::Random::Range(box.min.x, box.max.x);
        pos.z = eng::Random::Range(box.min.z, box.max.z);
        member->transform().SetPosition(pos);
    }
}

GameObject* InGameState_Script::SearchPlayerNearBall(const std::vector<Ref<GameObject>>& arrayPlayers) {
    // Cleared first, so a search that finds nobody leaves no earlier candidate behind.
    candidatePlayer = nullptr;
    distance = 1000.f;
    newdistance = 1000.f;
    if (!sphere) return nullptr;
    const Vector3 ball = sphere->transform().position();
    for (auto& member : arrayPlayers) {
        if (!member) continue;
        newdistance = eng::Distance(member->transform().position(), ball);
        // The strict test keeps the first of equals: distances 12, 7 and 7 pick the second member.
        if (newdistance < distance) {
            distance = newdistance;
            candidatePlayer = member;
        }
    }
    return candidatePlayer.Get();
}

} // namespace soccer
