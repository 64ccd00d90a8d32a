/*
 * Depth-first search of the scene tree by part of an object's name, recursing into active
 * children.
 */
#include "soccer_frontend/UsefulMethods.h"

#include "engine_interface/core/GameObject.h"

namespace soccer_frontend {

eng::GameObject* UsefulMethods::GetChildGameObject(eng::GameObject& from, std::string_view withName) {
    // Tested before the activity check, so an inactive `from` can match; an empty `withName`
    // matches it at once.
    if (from.name.find(withName) != std::string::npos) return &from;
    for (eng::Transform* child : from.transform().children()) {
        eng::GameObject& c = child->gameObject();
        if (!c.activeInHierarchy() || c.IsDestroyed()) continue;
        if (eng::GameObject* found = GetChildGameObject(c, withName)) return found;
    }
    return nullptr;
}

} // namespace soccer_frontend
