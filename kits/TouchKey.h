#pragma once
// An on-screen button that holds a key: while a finger or the mouse holds the widget (its
// PointerEvents), the input layer sees the key held, so code that reads the keyboard answers
// touch controls too (jump, run, side steps, helicopter lift).
#include "engine_interface/core/Component.h"
#include "engine_interface/input/Input.h"

namespace kits {

class TouchKey : public eng::Component {
public:
    eng::KeyCode key = eng::KeyCode::None;

    void Awake() override;
    void OnDisable() override;

private:
    void Press(bool down);
    bool m_down = false;
};

} // namespace kits
