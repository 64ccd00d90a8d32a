#pragma once
// The penalty shoot-out's kick record: the round number, each side's results, the two rows of
// result lights, the goal trigger that counts for the current kicker, and the end after five kicks
// each, or after the sudden-death pair that parts two level sides.
#include <string>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/core/Routine.h"
#include "engine_interface/render/Renderer.h"

namespace flick {

class PenaltyController : public eng::Component {
public:
    static int penaltyRound;
    std::vector<eng::Ref<eng::GameObject>> player1Lights;
    std::vector<eng::Ref<eng::GameObject>> player2Lights;
    std::vector<eng::Material> resultMat; // 0 not taken, 1 scored, 2 missed
    static std::vector<int> p1ResultArray;
    static std::vector<int> p2ResultArray;
    eng::Ref<eng::GameObject> playerGoalTrigger;   // counts a goal against the human side
    eng::Ref<eng::GameObject> opponentGoalTrigger; // counts a goal for the human side

    eng::Routine updateResultArray(std::string player, int result);
    // Whether the shoot-out is over with these results: one side ahead by more than the other's
    // kicks left of five, or level after five and a sudden-death pair that parts them.
    static bool Decided(const std::vector<int>& first, const std::vector<int>& second);

    void Awake() override;
    void Update() override;

private:
    void SetLight(const eng::Ref<eng::GameObject>& light, size_t material);
    void ReportSummary() const;
    static void SetTrigger(const eng::Ref<eng::GameObject>& trigger, bool on);
};

} // namespace flick
