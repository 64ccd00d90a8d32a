#pragma once
// The on-foot character's looks: each look colours the shirt, trousers, skin and hair parts of
// the figure. The chosen look is the profile's "ChosenPlayerCharacter", checked against the
// looks before use.
#include <array>
#include <string>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace eng {
class MeshRenderer;
}

namespace freeplay {

struct CharacterLook {
    const char* name;
    eng::Color shirt, trousers, skin, hair;
};
inline const std::array<CharacterLook, 3> kCharacterLooks{{
    {"Courier",
     {0.85f, 0.25f, 0.15f, 1.f},
     {0.15f, 0.18f, 0.3f, 1.f},
     {0.93f, 0.75f, 0.6f, 1.f},
     {0.2f, 0.12f, 0.05f, 1.f}},
    {"Ranger",
     {0.25f, 0.5f, 0.25f, 1.f},
     {0.45f, 0.38f, 0.25f, 1.f},
     {0.6f, 0.42f, 0.3f, 1.f},
     {0.08f, 0.08f, 0.08f, 1.f}},
    {"Agent",
     {0.12f, 0.12f, 0.14f, 1.f},
     {0.1f, 0.1f, 0.12f, 1.f},
     {0.78f, 0.6f, 0.45f, 1.f},
     {0.85f, 0.75f, 0.4f, 1.f}},
}};

class CharacterLooks : public eng::Component {
public:
    std::vector<eng::Ref<eng::MeshRenderer>> shirt, trousers, skin, hair;
    int current = 0;

    // Dresses the figure in look `index` (an index outside the looks takes the first).
    void Apply(int index);
};

} // namespace freeplay
