#pragma once
// Counts what happened in the world for the headless summary line: the mode at the end, mode
// changes, shots, hits, reloads, the weapons carried, the wanted level, arrests, seconds wanted, police cars
// sent and the most on the road at once, the radio track, the money, and frames at which some watched
// position was not finite.
#include <cstdint>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"

namespace eng {
class GameObject;
}

namespace freeplay {

class FreePlayManager;
class ShootAiBehaviour;
class WantedLevel;

class FreePlayStats : public eng::Component {
public:
    eng::Ref<FreePlayManager> manager;
    eng::Ref<ShootAiBehaviour> shooter;
    eng::Ref<WantedLevel> wanted;
    std::vector<eng::Ref<eng::GameObject>> watched; // the character, the vehicles
    std::int64_t nonFiniteFrames = 0;

    void LateUpdate() override;
    void WriteReport() const;
    void OnApplicationQuit() override { WriteReport(); }
};

} // namespace freeplay
