#include "soccer/ButtonKeyBinding.h"

#include "engine_interface/core/GameObject.h"
#include "engine_interface/ui/Ui.h"

namespace soccer {

void ButtonKeyBinding::LateUpdate() {
    const bool pressed = (key != eng::KeyCode::None && eng::Input::GetKeyDown(key)) ||
                         (alternate != eng::KeyCode::None && eng::Input::GetKeyDown(alternate));
    if (!pressed) return;
    eng::Button* button = GetComponent<eng::Button>();
    if (button && button->interactable && button->isActiveAndEnabled()) button->Click();
}

} // namespace soccer
