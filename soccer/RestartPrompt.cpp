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

std::string RestartPrompt::FoulText(bool penalty) {
    return penalty ? "Foul! Their penalty" : "Foul! Their free kick";
}

namespace {

// A free kick of the computer side given for a foul, being set up or taken.
bool TheirFreeKick(const InGameState_Script& flow) {
    const eng::GameObject* taker = flow.candidateTothrowBand.Get();
    const bool freeKick = flow.state == InGameState::FAULT || flow.state == InGameState::FAULT_AIMING ||
                          flow.state == InGameState::FAULT_REMOVING;
    return freeKick && flow.foulOffender && flow.foulOffender->CompareTag("PlayerTeam1") &&
           (!taker || !taker->CompareTag("PlayerTeam1"));
}

} // namespace

void RestartPrompt::LateUpdate() {
    if (!label) return;
    const char* restart = flow ? flow->HumanRestartWaiting() : nullptr;
    eng::GameObject& o = label->gameObject();
    if (restart)
        label->text = Text(restart, InGameState_Script::kHumanRestartSeconds - flow->humanRestartWaited);
    else if (flow && TheirFreeKick(*flow))
        label->text = FoulText(flow->penaltyKick);
    const bool shown = restart || (flow && TheirFreeKick(*flow));
    if (o.activeSelf() != shown) o.SetActive(shown);
}

} // namespace soccer
