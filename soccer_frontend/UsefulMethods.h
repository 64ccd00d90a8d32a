#pragma once
// Small scene helpers the soccer front end shares.
#include <string_view>

namespace eng {
class GameObject;
}

namespace soccer_frontend {

struct UsefulMethods {
    // The first of `from` and its active descendants, in hierarchy order (the object itself, then
    // each child and its descendants before the next child), whose name contains `withName`; null
    // when none does. Inactive descendants and everything below them are skipped.
    static eng::GameObject* GetChildGameObject(eng::GameObject& from, std::string_view withName);
};

} // namespace soccer_frontend
