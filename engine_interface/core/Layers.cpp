/*
 * Translates between layer numbers and names through one table shared by the whole process. The
 * table is built on first use, and names set by SetLayerName are seen by later lookups and masks.
 */
#include "engine_interface/core/Layers.h"

#include <array>

namespace eng {
namespace {

std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = [] {
        // Slots not assigned below, such as 3, stay empty and count as unnamed.
        std::array<std::string, Layers::Count> n;
        n[Layers::Default] = "Default";
        n[Layers::TransparentFX] = "TransparentFX";
        n[Layers::IgnoreRaycast] = "Ignore Raycast";
        n[Layers::Water] = "Water";
        n[Layers::UI] = "UI";
        n[Layers::IgnoreShot] = "Ignore Shot";
        return n;
    }();
    return names;
}

} // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    auto& n = Names();
    // If two layers share a name, the lower number wins.
    for (int i = 0; i < Count; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= Count) return {};
    return Names()[static_cast<size_t>(layer)];
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (std::string_view name : names)
        mask |= MaskOf(NameToLayer(name));
    return mask;
}

bool Layers::SetLayerName(int layer, std::string_view name) {
    if (layer < FirstUserLayer || layer >= Count) return false;
    Names()[static_cast<size_t>(layer)] = std::string(name);
    return true;
}

} // namespace eng
