#include "scenes/RacePause.h"

#include "driving/CardHold.h"
#include "engine_interface/core/Engine.h"
#include "shell/HowToPlay.h"

namespace scenes {

using namespace eng;

shell::PauseMenu& BuildRacePause(Scene& s, GameObject& hud, const std::string& mode, Vector2 buttonPos,
                                 std::vector<shell::PauseExtraButton> extras) {
    shell::PauseMenuSetup pauseSetup;
    pauseSetup.mode = mode;
    pauseSetup.extras = {{"RestartButton", "Restart", [mode] { SceneManager::LoadScene(mode); }}};
    for (auto& e : extras)
        pauseSetup.extras.push_back(std::move(e));
    shell::PauseMenu& pause = shell::BuildPauseMenu(s, pauseSetup);
    const Vector2 size{80.f, 56.f};
    // AddPauseButton places by the centre: the corner given is the button's top right.
    shell::AddPauseButton(hud, pause, {1.f, 1.f}, buttonPos - Vector2(size.x * 0.5f, size.y * 0.5f), size);
    // The stick is put away while the drive is stopped, so a press meant for the panel does not steer.
    Ref<GameObject> stick(s.Find("Joystick"));
    pause.keepControls = [stick](bool covered) {
        if (stick && stick->activeSelf() == covered) stick->SetActive(!covered);
    };
    s.Spawn("CardHold").Add<driving::CardHold>().pause = Ref<shell::PauseMenu>(pause);

    // The card shows by itself only to a player at the window.
    const RunSettings& run = Engine::Current().settings();
    for (auto* card : s.FindObjectsOfType<shell::HowToPlayCard>(true))
        if (card->mode == mode) card->showOnFirstStart = !run.autoplay && !run.headless;
    return pause;
}

} // namespace scenes
