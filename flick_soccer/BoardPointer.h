#pragma once
// Routes the pointer (mouse button 0, or the first finger) to the units on the board: a press on a
// human side's unit picks it, every frame while held is its drag step, and letting go anywhere is
// its release. A press on an interface widget picks nothing. One per match scene, created after the
// drag helper so the helper has followed the pointer before the drag step reads it.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace flick {

class playerController;

class BoardPointer : public eng::Component {
public:
    float pickRadius = 1.f; // metres around a unit's centre that pick it

    // Where the pointer is: the first finger while one is down, else the mouse.
    static eng::Vector2 ScreenPosition();
    // The board point under a screen point at the pieces' depth, or false without a camera.
    static bool BoardPoint(const eng::Vector2& screen, eng::Vector3& out);

    void Update() override;
    playerController* held() const { return m_held.Get(); }

private:
    eng::Ref<playerController> m_held;
};

} // namespace flick
