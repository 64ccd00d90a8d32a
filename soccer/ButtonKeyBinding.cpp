/*
 * Turns a key press into a click on the Button beside it, provided the button is usable and
 * uncovered at its centre.
 */
#include "soccer/ButtonKeyBinding.h"

#include "engine_interface/core/GameObject.h"
#include "engine_interface/ui/Ui.h"

namespace soccer {

void ButtonKeyBinding::LateUpdate() {
    const bool pressed = (key != eng::KeyCode::None && eng::Input::GetKeyDown(key)) ||
                         (alternate != eng::KeyCode::None && eng::Input::GetKeyDown(alternate));
    if (!pressed) return;
    eng::Button* button = GetComponent<eng::Button>();
    if (!button || !button->interactable || !button->isActiveAndEnabled()) return;
    // As a tap: not through a panel, card or screen drawn over the button.
    if (auto* rect = GetComponent<eng::RectTransform>()) {
        const eng::GameObject* hit = eng::ui::HitTest(gameObject().scene(), rect->ScreenRect().center());
        // The hit may be a child such as the label, so the walk climbs the parents; running out of
        // them means something else lies on top or nothing was hit.
        while (hit && hit != &gameObject()) {
            const eng::Transform* up = hit->transform().parent();
            hit = up ? &up->gameObject() : nullptr;
        }
        if (!hit) return;
    }
    button->Click();
}

} // namespace soccer
