#pragma once
// The tournament chart ("Tournament-cx"): applies the last round's result, shows the bracket and
// the next opponent, and plays the next round in "Soccer1". A new run starts when the screen opens
// with none under way and no result to apply.
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "flick_soccer/TapScreen.h"
#include "kits/FlickTournament.h"

namespace flick {

class TournamentScreen : public TapScreen {
public:
    bool canTap = true;
    std::string tapSfx = "kick";
    eng::Ref<eng::GameObject> headline; // the round to play, or how the run ended
    eng::Ref<eng::GameObject> results;  // the player's matches so far, one line each
    eng::Ref<eng::GameObject> playButton;
    kits::FlickTournament::Outcome outcome = kits::FlickTournament::Outcome::NothingPending;

    bool& tapGate() override { return canTap; }
    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override; // the summary's "tournament"

protected:
    eng::Routine OnButton(const std::string& name, eng::Ref<eng::GameObject> hit) override;
};

// One place of the chart: the team that reached `round` in pair `pair`, once that round is decided.
class TournamentSlot : public eng::Component {
public:
    int round = 1, pair = 0;
    eng::Ref<eng::GameObject> flag;       // a quad that wears the team's flag
    std::string flagPrefix = "FlickFlag"; // flag textures are <prefix><team>
    void Start() override;                // after the screen has applied the last result
};

} // namespace flick
