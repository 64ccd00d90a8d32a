#pragma once
// Named object layers (GameObject::layer, 0..31) and layer masks for casts. The built-in names
// match what scenes and game code expect; user layers from 8 up can be named by a scene.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

using LayerMask = std::uint32_t; // bit n set: layer n is included

class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2; // "Ignore Raycast": left out of default casts
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int IgnoreShot = 8; // "Ignore Shot": left out of weapon shots
    static constexpr int FirstUserLayer = 9;

    // -1 for an unknown name. Names compare exactly.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or one outside 0..31.
    static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static constexpr LayerMask MaskOf(int layer) {
        return layer >= 0 && layer < Count ? LayerMask{1} << layer : LayerMask{0};
    }
    // Names a user layer (FirstUserLayer..31). Returns false for built-in or out-of-range layers.
    static bool SetLayerName(int layer, std::string_view name);
};

} // namespace eng
