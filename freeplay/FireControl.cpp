#include "freeplay/FireControl.h"

#include "engine_interface/core/GameObject.h"
#include "engine_interface/ui/Ui.h"
#include "freeplay/ShootAiBehaviour.h"

namespace freeplay {

void FireControl::Start() {
    if (!pointer) pointer = GetComponent<eng::PointerEvents>();
}

void FireControl::Update() {
    const bool held =
        (pointer && pointer->held()) || eng::Input::GetKey(key) || eng::Input::GetKey(alternate);
    ShootAiBehaviour* s = shooter.Get();
    if (s && held && !m_held) s->ShootPlayerWeapon();
    m_held = held;
    if (s) s->triggerHeld = held;
}

void FireControl::OnDisable() {
    m_held = false;
    if (ShootAiBehaviour* s = shooter.Get()) s->triggerHeld = false;
}

} // namespace freeplay
