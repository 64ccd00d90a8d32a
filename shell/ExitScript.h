#pragma once
// Quits the app on the back key (Escape) in scenes that have no game manager. It acts on the
// key's release, so the press that brought the player here cannot also quit.
#include "engine_interface/core/Component.h"

namespace shell {

class ExitScript : public eng::Component {
public:
    void Update() override;
};

} // namespace shell
