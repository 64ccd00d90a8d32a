#pragma once
// An on-screen key of the joystick layer: while a finger (or the mouse) holds the widget, the
// key reads as held, so code that reads the keyboard (Input::GetKey) answers touches too. Put it
// on a widget object with an Image (the area that catches the press); it adds the object's
// PointerEvents when there are none.
#include "engine_interface/core/Component.h"
#include "engine_interface/input/Input.h"

namespace kits {

class TouchKey : public eng::Component {
public:
    eng::KeyCode key = eng::KeyCode::None;

    bool held() const { return m_held; }

    void Awake() override;
    void OnDisable() override; // a key under a finger that goes away comes up

private:
    void Set(bool down);
    bool m_held = false;
};

} // namespace kits
