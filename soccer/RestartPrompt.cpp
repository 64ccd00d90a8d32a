#include "soccer/RestartPrompt.h"

#include <algorithm>
#include <cmath>

#include "engine_interface/core/GameObject.h"
#include "soccer/InGameState_Script.h"

namespace soccer {

std::string RestartPrompt::Text(const std::string& restart, float secondsLeft) {
    const bool shootToo = restart == "free kick" || restart == "corner" || restart == "penalty";
    const int left = std::max(1, static_cast<int>(std::ceil(secondsLeft)));
    return "Your " + restart + ": press PASS" + (shootToo ? " or SHOOT" : "") + "  (taken for you in " +
           std::to_string(left) + ")";
}

void RestartPrompt::LateUpdate() {
    if (!label) return;
    const char* restart = flow ? flow->HumanRestartWaiting() : nullptr;
    eng::GameObject& o = label->gameObject();
    if (!restart) {
        if (o.activeSelf()) o.SetActive(false);
        return;
    }
    label->text = Text(restart, InGameState_Script::kHumanRestartSeconds - flow->humanRestartWaited);
    if (!o.activeSelf()) o.SetActive(true);
}

} // namespace soccer
