#include "flick_soccer/PenaltyController.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/physics/Collider.h"
#include "kits/FlickGameController.h"

namespace flick {

int PenaltyController::penaltyRound = 1;
std::vector<int> PenaltyController::p1ResultArray;
std::vector<int> PenaltyController::p2ResultArray;

void PenaltyController::SetLight(const eng::Ref<eng::GameObject>& light, size_t material) {
    // Skips missing lights and material indices beyond the list, so a partly filled scene still
    // runs.
    if (!light || material >= resultMat.size()) return;
    if (auto* r = light->GetComponent<eng::MeshRenderer>()) r->material() = resultMat[material];
}

void PenaltyController::SetTrigger(const eng::Ref<eng::GameObject>& trigger, bool on) {
    if (!trigger) return;
    // Changes the collider only on a difference, since Update calls this every frame.
    if (auto* c = trigger->GetComponent<eng::Collider>(); c && c->enabled() != on) c->SetEnabled(on);
}

void PenaltyController::ReportSummary() const {
    auto list = [](const std::vector<int>& v) {
        std::string out = "[";
        // Builds the list as JSON text: results 1, 0, 1 become [1,0,1], and no results give [].
        for (size_t i = 0; i < v.size(); ++i)
            out += (i ? "," : "") + std::to_string(v[i]);
        return out + "]";
    };
    auto& r = eng::Engine::Current().report();
    r["penalty_round"] = std::to_string(penaltyRound);
    r["results"] = "{\"player\":" + list(p1ResultArray) + ",\"opponent\":" + list(p2ResultArray) + "}";
    const auto* flow = GetComponent<kits::FlickGameController>();
    r["finished"] = flow && flow->gameFinished ? "true" : "false";
}

bool PenaltyController::Decided(const std::vector<int>& first, const std::vector<int>& second) {
    // Five kicks each, ended early once one side cannot be caught with the kicks left; then a
    // kick each until one side is ahead after both have kicked.
    int a = 0, b = 0;
    for (int r : first)
        a += r == 1;
    for (int r : second)
        b += r == 1;
    if (first.size() <= 5 && second.size() <= 5) {
        const int leftA = 5 - static_cast<int>(first.size()), leftB = 5 - static_cast<int>(second.size());
        return a > b + leftB || b > a + leftA;
    }
    return first.size() == second.size() && a != b;
}

void PenaltyController::Awake() {
    // The round and results are static and would otherwise carry over from an earlier shoot-out.
    penaltyRound = 1;
    eng::Log("Penalty Round: 1");
    p1ResultArray.clear();
    p2ResultArray.clear();
    ReportSummary();
    for (size_t i = 0; i < player1Lights.size(); ++i) {
        SetLight(player1Lights[i], 0);
        if (i < player2Lights.size()) SetLight(player2Lights[i], 0);
    }
    if (auto* flow = GetComponent<kits::FlickGameController>()) {
        // The hook is stored in the flow, so it holds a Ref and checks it before use instead of
        // keeping a bare pointer to this component.
        eng::Ref<PenaltyController> self(this);
        flow->recordKick = [self](const std::string& player, int result) -> eng::Routine {
            if (!self) return eng::Routine();
            return self->updateResultArray(player, result);
        };
    }
}

void PenaltyController::Update() {
    // Odd rounds are the human's kicks, and then only the opponent's goal trigger is on; even
    // rounds swap them.
    const bool humanKicks = penaltyRound % 2 == 1;
    SetTrigger(playerGoalTrigger, !humanKicks);
    SetTrigger(opponentGoalTrigger, humanKicks);
}

eng::Routine PenaltyController::updateResultArray(std::string player, int result) {
    ++penaltyRound;
    eng::Log("Penalty Round: " + std::to_string(penaltyRound));
    if (player == "Player")
        p1ResultArray.push_back(result);
    else if (player == "Player_2" || player == "Opponent")
        p2ResultArray.push_back(result);
    auto refresh = [this](const std::vector<int>& results,
                          const std::vector<eng::Ref<eng::GameObject>>& lights) {
        for (size_t i = 0; i < results.size() && i < lights.size(); ++i) {
            if (results[i] == 1)
                SetLight(lights[i], 1);
            else if (results[i] == 0)
                SetLight(lights[i], 2);
        }
    };
    refresh(p1ResultArray, player1Lights);
    refresh(p2ResultArray, player2Lights);
    ReportSummary();
    if (!Decided(p1ResultArray, p2ResultArray)) co_return;
    co_await eng::WaitSeconds{0.2f};
    if (auto* flow = GetComponent<kits::FlickGameController>()) {
        flow->gameFinished = true;
        flow->EndGame();
    }
    ReportSummary();
}

} // namespace flick
