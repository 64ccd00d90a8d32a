/*
 * Paints the figure's parts in the colours of one table entry; empty renderer references are
 * skipped.
 */
#include "freeplay/CharacterLooks.h"

#include "engine_interface/render/Renderer.h"

namespace freeplay {

void CharacterLooks::Apply(int index) {
    if (index < 0 || index >= static_cast<int>(kCharacterLooks.size())) index = 0;
    // Holds the index after the fallback, so Apply(7) leaves 0 here.
    current = index;
    const CharacterLook& look = kCharacterLooks[static_cast<size_t>(index)];
    auto paint = [](std::vector<eng::Ref<eng::MeshRenderer>>& parts, eng::Color c) {
        for (auto& r : parts)
            if (r) r->material().color = c;
    };
    paint(shirt, look.shirt);
    paint(trousers, look.trousers);
    paint(skin, look.skin);
    paint(hair, look.hair);
}

} // namespace freeplay
