#pragma once
// The training pitch's camera: the match camera's placement (a chase of `target` in the kick-off,
// open play and goal kicks, behind the taker at a corner, fixed at `targetKICK_OFF` during the
// walk-out) driven by the flow on its object, without the match camera's training pick. Every
// 63 s (from 5 s on) it points the view at the ball holder, or at `targetAll` while the ball is
// loose; the flow's sanity check hands it the player nearest a ball brought back.
#include "engine_interface/core/Ref.h"
#include "soccer/Camera_Script.h"

namespace soccer {

class Camera_Training : public Camera_Script {
public:
    void Start() override;
    void checkEveryThingOK();
};

} // namespace soccer
