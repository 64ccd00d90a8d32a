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

// The map shows the pitch as the broadcast view does: the goal lines left and right (the human
// side attacking to the right, +z), the far touch line (-x) at the top.
eng::Vector2 MiniMapPoint(const Vector3& world, eng::Vector2 mapSize) {
    const float across = eng::Clamp(world.z / pitch::kHalfLength, -1.f, 1.f) * mapSize.x * 0.5f;
    const float up =
        eng::Clamp((pitch::kHalfWidth - world.x) / (2.f * pitch::kHalfWidth), 0.f, 1.f) * mapSize.y;
    return {across, up};
}

void InGameState_Script::updateMiniMap() {
    // The last marker of each list stays where the scene put it.
    auto place = [](const std::vector<Ref<GameObject>>& side,
                    std::vector<eng::Ref<eng::RectTransform>>& nodes) {
        for (size_t j = 0; j + 1 < nodes.size(); ++j) {
            if (j >= side.size() || !side[j] || !nodes[j]) continue;
            const eng::Transform* parent = nodes[j]->transform().parent();
            const auto* map = parent ? parent->gameObject().GetComponent<eng::RectTransform>() : nullptr;
            const eng::Vector2 size = map ? map->sizeDelta : eng::Vector2(400.f, 96.f);
            nodes[j]->anchoredPosition =
                OnMap(*nodes[j], MiniMapPoint(side[j]->transform().position(), size));
        }
    };
    place(players, playersMapNode);
    place(oponents, opponentsMapNode);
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
