/*
 * Builds the message and passes it to Log before asserting, so a debug build that halts has
 * already reported the cause; a null component omits the object name.
 */
#include "engine_interface/physics/internal/PhysicsGuard.h"

#include <cassert>
#include <string>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Log.h"

namespace eng::phys {

bool Refuse(std::string_view what, const Component* where) {
    std::string line = "Physics: ignored ";
    line += what;
    if (where) line += " on '" + where->gameObject().name + "'";
    Log(line);
    assert(false && "bad physics input from game code (see the log line above)");
    return false;
}

} // namespace eng::phys
