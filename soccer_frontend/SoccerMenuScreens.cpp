#include "soccer_frontend/SoccerMenuScreens.h"

#include <algorithm>

#include "engine_interface/core/Engine.h"
#include "engine_interface/input/Input.h"

namespace soccer_frontend {

void SoccerMenuScreens::Start() {
    if (!menu) return;
    if (!menu->cameBackFromTournamentMatch()) {
        // The opening teams' bars fill as a team change fills them (the stored teams stay).
        menu->mainOperations(1);
        menu->mainOperations(2);
        return;
    }
    OpenTournament();
    // Back from the tournament's first match the counter still reads 0 (the team choice); the
    // player has a club in the tournament by now, so the chart is what follows a match.
    if (menu->EUFA2ndScreen && !menu->EUFA2ndScreen->activeSelf()) {
        menu->SetUPEUFATeamsChart();
        if (menu->EUFA1stScreen) menu->EUFA1stScreen->SetActive(false);
        menu->EUFA2ndScreen->SetActive(true);
    }
}

void SoccerMenuScreens::Update() {
    // The screens are laid out 1280 reference pixels wide: a window narrower than 16:9 gets a
    // taller reference height, so the whole width stays on screen. Held upright, the scene's
    // upright layout gives the canvas its own reference.
    const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
    if (canvas && w > 0.f && h > 0.f && h <= w)
        canvas->referenceResolution = {1280.f, std::max(720.f, 1280.f * h / w)};
    if (!eng::Input::GetKeyDown(eng::KeyCode::Escape)) return;
    if (restartQuestion && restartQuestion->activeInHierarchy())
        restartQuestion->SetActive(false); // the back key on the question: keep the tournament
    else if (eufaScreens && eufaScreens->activeSelf())
        CloseTournament();
    else
        Back();
}

void SoccerMenuScreens::OpenTournament() {
    if (!menu) return;
    menu->inEUFA();
    if (mainScreen) mainScreen->SetActive(false);
    if (eufaScreens) eufaScreens->SetActive(true);
    if (menu->EUFA1stScreen) menu->EUFA1stScreen->SetActive(true);
    if (menu->EUFA2ndScreen) menu->EUFA2ndScreen->SetActive(false);
    menu->resetEUFACLeague();
    // The team choice starts on a club of the first club league (never the world teams).
    const bool choosing = !menu->EUFA2ndScreen || !menu->EUFA2ndScreen->activeSelf();
    auto noClub = [&] {
        return menu->P1CurrentLeague == 0 || menu->chosenLeagueCategoryP1 == MenuManager::kNoTable;
    };
    if (!choosing) return;
    menu->RestoreTournamentTeam(); // the club of the last tournament
    if (noClub())
        menu->changeLeagueP1EUFA("left");
    else
        menu->changeFlagP1EUFA(""); // shown on the team choice
}

void SoccerMenuScreens::CloseTournament() {
    if (restartQuestion) restartQuestion->SetActive(false);
    if (menu) {
        menu->outEUFA();
        menu->RestoreChoices(); // the main screen's own teams again
    }
    if (eufaScreens) eufaScreens->SetActive(false);
    if (mainScreen) mainScreen->SetActive(true);
}

void SoccerMenuScreens::Play() {
    if (menu) menu->WriteMatchChoices();
    eng::SceneManager::LoadScene(matchScene);
}

void SoccerMenuScreens::Training() {
    eng::SceneManager::LoadScene(trainingScene);
}

void SoccerMenuScreens::Back() {
    eng::SceneManager::LoadScene(backScene);
}

void SoccerMenuScreens::StartTournament() {
    if (!menu) return;
    menu->StartEufaTournament();
    menu->StartEUFAMatchPlayed();
    eng::SceneManager::LoadScene(matchScene);
}

void SoccerMenuScreens::AskRestartTournament() {
    if (restartQuestion) restartQuestion->SetActive(true);
}

void SoccerMenuScreens::RestartTournament(bool yes) {
    if (restartQuestion) restartQuestion->SetActive(false);
    if (!yes || !menu) return;
    menu->RestartTournament();
    OpenTournament();
}

void SoccerMenuScreens::NextTournamentMatch() {
    if (!menu) return;
    menu->StartEUFAMatchPlayed();
    eng::SceneManager::LoadScene(matchScene);
}

void PreviewSwatch::LateUpdate() {
    if (!source) return;
    auto* image = GetComponent<eng::Image>();
    if (!image) return;
    const eng::Material* m = source->MaterialFor(slot);
    if (!m) return;
    image->sprite = m->mainTexture;
    image->color = m->color;
}

} // namespace soccer_frontend
