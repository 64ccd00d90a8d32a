#pragma once
// The computer side of a flick match ("Opponent" units). It places its units in its formation at
// the start and after every goal, and on its turn, after a moment's thought, ranks a fan of shots
// for every unit with the shot planner, adds its strength's aim error and launches the best one,
// then starts the flow's post-shot routine with "Opponent". Same seed, same shots.
#include <cstdint>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "kits/FlickLookAhead.h"
#include "kits/FlickShotPlanner.h"

namespace kits {

class FlickGameController;

class FlickOpponent : public eng::Component {
public:
    int strength = 1;             // 0 easy, 1 normal, 2 hard (aim error and number of candidates)
    int formation = 0;            // "OpponentFormation"
    float powerFactor = 1.f;      // the team's power factor (1 + power / 35)
    float rivalPowerFactor = 1.f; // the other team's, for the replies it fears
    float thinkSeconds = 1.f;     // pause before a shot, so a player sees whose turn it is
    float readySeconds = 2.f;     // before a penalty kick: the keeper's warning ("GET READY")
    bool penaltyMode = false;

    // Aim error (degrees, either way) and planner settings of each strength.
    static float AimError(int strength);
    static FlickPlannerSettings Settings(int strength);
    // How many of its best boards it plays the other side's replies out on.
    static int RepliesChecked(int strength);

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override; // the summary's "strength"

    int decisions = 0;  // shots chosen so far
    FlickShot lastShot; // the last one chosen

private:
    void Place(float speed);
    void Shoot();
    // The shoot-out: its unit on the kick spot (or the keeper spot), its kick, its keeper's dive.
    eng::GameObject* PenaltyUnit(bool kicker) const;
    void Kick();
    void DiveFor(eng::Vector2 dir);

    eng::Ref<FlickGameController> m_flow;
    std::vector<eng::Ref<eng::GameObject>> m_units;
    float m_thought = 0.f;
    bool m_shotThisTurn = false;
    int m_turnSeen = -1;
};

} // namespace kits
