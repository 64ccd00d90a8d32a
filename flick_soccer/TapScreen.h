#pragma once
// What the flick-soccer menu screens share: 3D buttons tapped through the main camera, one tap
// dispatch and one button press animation. A tap (a finger lifted, or the mouse button released)
// becomes a ray from the main camera; the hit object's exact name picks the screen's entry, which
// runs its immediate actions, waits its delay and then its final action (usually a scene load).
// While a button animates the screen refuses taps.
#include <string>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/core/Routine.h"
#include "engine_interface/physics/PhysicsTypes.h"
#include "engine_interface/render/Camera.h"

namespace flick {

class TapScreen : public eng::Component {
public:
    float buttonAnimationSpeed = 9.f; // each half of a press lasts 1 / speed seconds
    eng::RaycastHit hitInfo;
    eng::Ray ray;

    // Where this frame's tap is: the first finger if it just lifted, else the mouse if its button
    // was released. False when there is no tap.
    static bool FindTap(eng::Vector2& screen);

    void playSfx(const std::string& clip);
    eng::Routine tapManager();
    eng::Routine animateButton(eng::Ref<eng::GameObject> _btn);

    // The gate the screen's taps pass (an instance flag, or the main menu's process-wide one).
    virtual bool& tapGate() = 0;

protected:
    // The entry for a tapped name: a routine doing its actions, or an empty routine for no entry.
    virtual eng::Routine OnButton(const std::string& name, eng::Ref<eng::GameObject> hit) = 0;
    virtual void OnPressDone() { tapGate() = true; }
    // Starts a tap dispatch when taps are open (call from Update).
    void DispatchTaps();
    // Loads `scene` after `seconds` of game time: a button's press plays out before the screen goes.
    static eng::Routine LoadSceneAfter(float seconds, std::string scene);
};

} // namespace flick
