/*
 * Turns pointer presses on a widget into key events for the input layer, sending changes of state
 * only.
 */
#include "kits/TouchKey.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/ui/Ui.h"

namespace kits {

void TouchKey::Awake() {
    auto* events = GetComponent<eng::PointerEvents>();
    if (!events) events = &gameObject().Add<eng::PointerEvents>();
    // The handlers stay in the PointerEvents lists, so they test a Ref in case this component has
    // gone.
    eng::Ref<TouchKey> self(this);
    events->onPointerDown.push_back([self] {
        if (self) self->Press(true);
    });
    events->onPointerUp.push_back([self] {
        if (self) self->Press(false);
    });
}

void TouchKey::OnDisable() {
    // A control hidden while held lets go of its key.
    Press(false);
}

void TouchKey::Press(bool down) {
    // Repeats are dropped, so disabling an idle button sends no key-up.
    if (down == m_down || key == eng::KeyCode::None || !eng::Engine::HasCurrent()) return;
    m_down = down;
    eng::Engine::Current().input().KeyEvent(key, down);
}

} // namespace kits
