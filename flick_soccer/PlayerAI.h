#pragma once
// Sets up the human sides of a flick match: finds the units of "Player" (and, with two players,
// "Player_2"), names and numbers them, paints the chosen flags and glides each side into its
// formation, or its kicker onto its spot in the shoot-out. The flow uses the same glides after
// every goal and every penalty kick.
#include <string>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/core/Routine.h"

namespace flick {

class PlayerAI : public eng::Component {
public:
    std::vector<std::string> availableFlags; // texture name per team identifier

    static std::vector<eng::Ref<eng::GameObject>> playerTeam;
    static int playerFormation;
    static int playerFlag;
    static std::vector<eng::Ref<eng::GameObject>> player2Team;
    static int player2Formation;
    static int player2Flag;
    bool canChangeFormation = false;

    bool penaltyMode = false; // the scene is the shoot-out

    void init();
    eng::Routine changeFormation(std::vector<eng::Ref<eng::GameObject>> _team, int _formationIndex,
                                 float _speed, int _dir);
    static eng::Routine goToPosition(std::vector<eng::Ref<eng::GameObject>> unit, eng::Vector3 pos,
                                     float _speed);

    void Start() override;

private:
    void Paint(const std::vector<eng::Ref<eng::GameObject>>& team, int flag);
};

} // namespace flick
