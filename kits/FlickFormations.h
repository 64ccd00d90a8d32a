#pragma once
// The flick-soccer formation manager: five formations of five units (unit 0 keeps goal), their
// names and which of them are free, and the glide that slides a side's units onto a formation or
// its kicker onto a spot. Positions are for the side defending the goal at negative x; the other
// side mirrors x.
#include <functional>
#include <string>
#include <vector>

#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/core/Routine.h"

namespace eng {
class GameObject;
}

namespace kits {

struct FlickFormations {
    static int formationCount; // 5
    static float fixedDepth;   // -0.5: every formation place lies at this depth
    static float fixedYOffset; // -0.75: already included in the table

    // Place of unit `unit` (0..4) in formation `formation` (0..4) at the fixed depth; any index
    // outside 0..4 gives (0, 0) with no offset.
    static eng::Vector3 Position(int formation, int unit);
    // "1-2-2" for any index other than 1..4.
    static std::string Name(int formation);
    // Formation 0 is free; 1..4 and any other index are not.
    static bool IsFree(int formation);
};

// Switches the units' colliders off or on (a gliding unit passes through everything).
void SetCollidable(eng::GameObject& unit, bool on);

// The formation glide: slides `units` from where they are to `formation` over 1 / speed seconds
// of game time with a smoothstep ease, x multiplied by `direction`. Colliders are off during the
// glide and on again, with `onDone` called, on the step after it arrives.
eng::Routine FormationGlide(std::vector<eng::Ref<eng::GameObject>> units, float speed, int formation,
                            int direction, std::function<void()> onDone);
// The spot glide: the first unit only, to `pos` (its own depth kept), velocities stopped first.
eng::Routine SpotGlide(std::vector<eng::Ref<eng::GameObject>> units, float speed, eng::Vector3 pos);

} // namespace kits
