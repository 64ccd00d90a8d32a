#include "flick_soccer/TournamentScreen.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"
#include <algorithm>

#include "engine_interface/render/Renderer.h"
#include "flick_soccer/MenuController.h"
#include "flick_soccer/TeamsManager.h"

namespace flick {

void TournamentScreen::Awake() {
    using kits::FlickTournament;
    outcome = FlickTournament::ApplyResult();
    if (outcome == FlickTournament::Outcome::NothingPending && FlickTournament::Level() == 0) {
        const int team = eng::PlayerPrefs::GetInt("PlayerFlag");
        FlickTournament::StartRun(team >= 0 && team < 32 ? team : 0, 32);
    }
    const int level = FlickTournament::Level();
    std::string line;
    if (outcome == FlickTournament::Outcome::Champion)
        line = "CHAMPIONS! +" + std::to_string(FlickTournament::kPrize) + " COINS";
    else if (outcome == FlickTournament::Outcome::KnockedOut)
        line = "KNOCKED OUT: " + TeamsManager::Name(FlickTournament::Champion()) + " WIN THE CUP";
    else if (level == 0 && FlickTournament::Finished())
        line = "CUP WINNER: " + TeamsManager::Name(FlickTournament::Champion());
    else {
        // The match just played says who went through, or that the round is played again.
        const auto played = FlickTournament::Matches();
        const bool replay = outcome == FlickTournament::Outcome::Playing && !played.empty() &&
                            played.back().mine == played.back().theirs;
        const std::string through = outcome == FlickTournament::Outcome::Playing && !replay
                                        ? TeamsManager::Name(FlickTournament::Teams()[0]) + " THROUGH! "
                                        : std::string();
        line = (replay ? std::string("LEVEL AFTER GOLDEN GOAL: REPLAY ") : through) +
               FlickTournament::RoundName(level) + ": " + TeamsManager::Name(FlickTournament::NextOpponent());
    }
    eng::Log("tournament: " + line);
    if (headline) SetObjectText(*headline, line);
    if (results) {
        std::string lines;
        const std::string mine = TeamsManager::Name(FlickTournament::Teams()[0]);
        for (const auto& m : FlickTournament::Matches())
            lines += std::string(lines.empty() ? "" : "\n") + FlickTournament::RoundName(m.round) + "  " +
                     mine + " " + std::to_string(m.mine) + " - " + std::to_string(m.theirs) + " " +
                     TeamsManager::Name(m.opponent);
        SetObjectText(*results, lines);
    }
    if (playButton) playButton->SetActive(level > 0);
    OnApplicationQuit();
}

void TournamentScreen::OnApplicationQuit() {
    eng::Engine::Current().report()["tournament"] = kits::FlickTournament::SummaryJson();
}

void TournamentScreen::Update() {
    DispatchTaps();
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) eng::SceneManager::LoadScene("Menu-cx");
}

eng::Routine TournamentScreen::OnButton(const std::string& name, eng::Ref<eng::GameObject> hit) {
    if (name == "Btn-Back") {
        playSfx(tapSfx);
        StartCoroutine(animateButton(hit));
        return LoadSceneAfter(0.5f, "Menu-cx");
    }
    if (name == "Btn-Play" && kits::FlickTournament::Level() > 0) {
        playSfx(tapSfx);
        StartCoroutine(animateButton(hit));
        // The round's opponent; the rest of the set-up stays as chosen.
        eng::PlayerPrefs::SetInt("OpponentFlag", kits::FlickTournament::NextOpponent());
        // The settings are written now, before the delayed load, so they are in place when
        // "Soccer1" opens.
        eng::PlayerPrefs::SetInt("GameMode", 0);
        eng::PlayerPrefs::SetInt("IsTournament", 1);
        return LoadSceneAfter(0.5f, "Soccer1");
    }
    return eng::Routine();
}

void TournamentSlot::Start() {
    using kits::FlickTournament;
    auto* text = GetComponent<eng::TextMesh>();
    if (!text) return;
    // While a run lasts a round is decided once the player reached it; after the run every round is.
    const bool over = FlickTournament::Level() == 0;
    const bool decided = over || round <= std::max(1, FlickTournament::Reached());
    const int team = FlickTournament::Survivor(round, pair);
    const bool known = decided && team >= 0;
    text->text = known ? TeamsManager::Name(team) : "?";
    if (known && team == FlickTournament::Teams()[0]) text->color = eng::Color(1.f, 0.82f, 0.25f);
    if (flag) {
        flag->SetActive(known);
        if (auto* r = flag->GetComponent<eng::MeshRenderer>(); r && known)
            r->material().mainTexture = flagPrefix + std::to_string(team);
    }
}

} // namespace flick
