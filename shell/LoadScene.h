#pragma once
// A scene switch for buttons in scenes that carry no game manager.
#include <string>

#include "engine_interface/core/Component.h"

namespace shell {

class LoadScene : public eng::Component {
public:
    // Loads the named scene in place of the current one (at the start of the next frame).
    void LoadSceneName(const std::string& sceneName);
};

} // namespace shell
