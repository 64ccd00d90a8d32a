#pragma once
// Building blocks of the flick-soccer menu screens: a camera that keeps the screen's content in
// view whatever the window's shape, tappable 3D buttons (a box with a collider and a 3D label),
// 3D texts, and the pitch looks shared by the configuration and the match.
#include <string>
#include <vector>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Scene.h"
#include "engine_interface/render/Renderer.h"

namespace scenes::flick {

// Camera at depth -10 looking at the screen's plane (z = 0), sound source for the taps.
eng::GameObject& MenuCamera(eng::Scene& scene);
eng::GameObject& Text3D(eng::Scene& scene, const std::string& name, const std::string& text, eng::Vector3 at,
                        float height, eng::Color color = eng::Color::White());
// A button named `name` (the tap table's key) with `label` on it.
eng::GameObject& Button3D(eng::Scene& scene, const std::string& name, const std::string& label,
                          eng::Vector3 at, eng::Vector2 size, eng::Color color);
// The pitch looks: classic grass, dark felt, blue indoor felt.
std::vector<eng::Material> FieldLooks();

} // namespace scenes::flick
