#pragma once
// The hub's second layout, for a phone held upright: see MenuSceneUpright.cpp.
namespace eng {
class Scene;
}

namespace scenes {

// Gives the hub's canvases (the menu, the about card, the quit question) an upright place for
// every widget; call once the hub is built.
void AddMenuUprightLayout(eng::Scene& scene);

} // namespace scenes
