#include "kits/TouchKey.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/ui/Ui.h"

namespace kits {

void TouchKey::Awake() {
    auto* events = GetComponent<eng::PointerEvents>();
    if (!events) events = &gameObject().Add<eng::PointerEvents>();
    eng::Ref<TouchKey> self(*this);
    events->onPointerDown.push_back([self] {
        if (self) self->Set(true);
    });
    events->onPointerUp.push_back([self] {
        if (self) self->Set(false);
    });
}

void TouchKey::OnDisable() {
    Set(false);
}

void TouchKey::Set(bool down) {
    if (m_held == down || !eng::Engine::HasCurrent()) return;
    m_held = down;
    eng::Engine::Current().input().KeyEvent(key, down);
}

} // namespace kits
