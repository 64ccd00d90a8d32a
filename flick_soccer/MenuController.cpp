#include "flick_soccer/MenuController.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"
#include "kits/FreeCoins.h"
#include "shell/HowToPlay.h"

namespace flick {

bool MenuController::canTap = false;

void SetObjectText(eng::GameObject& o, const std::string& text) {
    if (auto* t = o.GetComponent<eng::TextMesh>()) t->text = text;
    if (auto* t = o.GetComponent<eng::Text>()) t->text = text;
}

void MenuController::RefreshTexts() {
    if (playerWins) SetObjectText(*playerWins, std::to_string(eng::PlayerPrefs::GetInt("PlayerWins")));
    if (playerMoney) SetObjectText(*playerMoney, std::to_string(eng::PlayerPrefs::GetInt("PlayerMoney")));
}

void MenuController::Awake() {
    eng::Time::SetFixedDeltaTime(0.02f);
    eng::Time::SetTargetFrameRate(60);
    canTap = false;
    RefreshTexts();
}

void MenuController::Start() {
    StartCoroutine(Opening());
}

eng::Routine MenuController::Opening() {
    // Long enough that the release which opened the screen cannot press a button on it; a whole
    // second here swallowed a new player's first tap on a menu they had just come back to.
    canTap = false;
    co_await eng::WaitSeconds{kOpeningSeconds};
    canTap = true;
}

eng::Routine MenuController::reactiveTap() {
    co_await eng::WaitSeconds{1.f};
    canTap = true;
}

void MenuController::Update() {
    DispatchTaps();
    // Escape goes back to the hub, unless it closed the settings or the card this frame.
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape) && !m_overlayWasOpen && !shell::SettingsOrHelpOpen() &&
        !exitScene.empty())
        eng::SceneManager::LoadScene(exitScene);
}

void MenuController::LateUpdate() {
    m_overlayWasOpen = shell::SettingsOrHelpOpen();
}

eng::Routine MenuController::Then(eng::Ref<eng::GameObject> hit, std::string scene, bool quit) {
    playSfx(tapSfx);
    StartCoroutine(animateButton(hit));
    // Reopens the gate on its own timer, which matters for buttons that load nothing, such as the
    // free coins.
    StartCoroutine(reactiveTap());
    co_await eng::WaitSeconds{1.f};
    if (quit) {
        eng::Application::Quit();
        co_return;
    }
    if (!scene.empty()) eng::SceneManager::LoadScene(scene);
}

eng::Routine MenuController::OnButton(const std::string& name, eng::Ref<eng::GameObject> hit) {
    // Writes the three flags together, so a mode leaves nothing behind from the last one: after a
    // tournament, gameMode_1 puts IsTournament back to 0.
    auto mode = [](int gameMode, int tournament, int penalty) {
        eng::PlayerPrefs::SetInt("GameMode", gameMode);
        eng::PlayerPrefs::SetInt("IsTournament", tournament);
        eng::PlayerPrefs::SetInt("IsPenalty", penalty);
    };
    if (name == "gameMode_1") {
        mode(0, 0, 0);
        return Then(hit, "Config-cx", false);
    }
    if (name == "gameMode_2") {
        mode(1, 0, 0);
        return Then(hit, "Config-cx", false);
    }
    if (name == "gameMode_3") {
        mode(0, 1, 0);
        return Then(hit, "Config-cx", false);
    }
    if (name == "gameMode_4") {
        mode(0, 0, 1);
        return Then(hit, "Penalty-cx", false);
    }
    if (name == "Btn-01") return Then(hit, "Shop-cx", false);
    if (name == "Btn-02" || name == "Status_2") return Then(hit, "BuyCoinPack-cx", false);
    // An empty exitScene turns this button into quit.
    if (name == "Btn-03") return Then(hit, exitScene, exitScene.empty());
    if (name == "FreeCoinsButton") {
        // The kit's bonus decides whether anything is paid.
        if (auto* bonus = hit ? hit->GetComponent<kits::FreeCoins>() : nullptr; bonus && bonus->Claim())
            RefreshTexts();
        return Then(hit, "", false);
    }
    return eng::Routine();
}

} // namespace flick
