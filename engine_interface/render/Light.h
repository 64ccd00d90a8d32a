#pragma once
// Lights and the scene-wide render settings. The drawing uses the brightest enabled
// directional light and the ambient colour; other light types and shadows are kept as data.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"

namespace eng {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    LightType type = LightType::Directional; // shines along the object's forward axis
    Color color = Color::White();
    float intensity = 1.f;  // 0..8
    float range = 10.f;     // metres, point and spot lights
    float spotAngle = 30.f; // degrees
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.f; // 0..1
};

// Process-wide, as the engine's usual render and quality settings are.
struct RenderSettings {
    static Color ambientLight; // added to every lit surface
};

struct QualitySettings {
    static float shadowDistance; // metres; kept for the game's logic
};

} // namespace eng
