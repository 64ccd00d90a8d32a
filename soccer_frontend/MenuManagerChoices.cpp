// The soccer menu's other choices: formations, match length, stadium, grass and outfits.
#include "engine_interface/core/Log.h"
#include "shell/PrefsKeys.h"
#include "soccer_frontend/MenuManager.h"

namespace soccer_frontend {

namespace prefs = shell::prefs;

namespace {

bool IsStep(const std::string& d) {
    return d == "right" || d == "left";
}

// An unusable preview, index or renderer leaves the picture as it was. The slot list grows when
// too short: a renderer with one material asked for slot 1 gets two, and slot 0 keeps its own.
void PutLook(eng::GameObject* preview, int slot, const std::vector<eng::Material>& looks, int index) {
    if (!preview || index < 0 || static_cast<std::size_t>(index) >= looks.size()) return;
    auto* r = preview->GetComponent<eng::MeshRenderer>();
    if (!r) return;
    if (r->materials.size() <= static_cast<std::size_t>(slot))
        r->materials.resize(static_cast<std::size_t>(slot) + 1);
    r->materials[static_cast<std::size_t>(slot)] = looks[static_cast<std::size_t>(index)];
}

} // namespace

void MenuManager::changePlanP1(const std::string& btnDirection) {
    if (!IsStep(btnDirection)) return;
    P1CurrentPlan = StepIndex(P1CurrentPlan, static_cast<int>(availableFormations.size()), btnDirection);
    const std::string& plan = availableFormations[static_cast<std::size_t>(P1CurrentPlan)];
    if (p1PlanTxtEUFA) p1PlanTxtEUFA->text = plan;
    if (p1PlanTxt) p1PlanTxt->text = plan;
    prefs::Set(prefs::kP1chosenPlanNumber, P1CurrentPlan);
}

void MenuManager::changePlanP2(const std::string& btnDirection) {
    if (!IsStep(btnDirection)) return;
    P2CurrentPlan = StepIndex(P2CurrentPlan, static_cast<int>(availableFormations.size()), btnDirection);
    if (p2PlanTxt) p2PlanTxt->text = availableFormations[static_cast<std::size_t>(P2CurrentPlan)];
    prefs::Set(prefs::kP2chosenPlanNumber, P2CurrentPlan);
}

void MenuManager::changeTime(const std::string& btnDirection) {
    eng::Log(" ==> |" + std::to_string(availableTimes.size()));
    // Any other text leaves the index and its label alone, but the current choice is still stored
    // below.
    if (IsStep(btnDirection)) {
        CurrentTime = StepIndex(CurrentTime, static_cast<int>(availableTimes.size()), btnDirection);
        if (TimeTxt) TimeTxt->text = availableTimes[static_cast<std::size_t>(CurrentTime)];
    }
    prefs::Set(prefs::kChosenTime, CurrentTime);
}

void MenuManager::changeStadium(const std::string& btnDirection) {
    // All previews are hidden first, so that at most the chosen one is visible. Text other than
    // "right" or "left" therefore leaves none showing, though the number is still stored.
    for (auto& c : Courts)
        if (c) c->SetActive(false);
    StadiumNumber = StepIndex(StadiumNumber, static_cast<int>(Courts.size()), btnDirection);
    // With no courts StepIndex gives 0, which the size check keeps from being used as a position.
    if (IsStep(btnDirection) && static_cast<std::size_t>(StadiumNumber) < Courts.size())
        if (eng::GameObject* c = Courts[static_cast<std::size_t>(StadiumNumber)].Get()) c->SetActive(true);
    prefs::Set(prefs::kChosenStadiumNumber, StadiumNumber);
}

void MenuManager::changeStadiumGrass(const std::string& btnDirection) {
    // The second side gets its league table here only while it has browsed none; later grass steps
    // leave its team alone.
    if (chosenLeagueCategoryP2 == kNoTable) changeLeagueP2("left");
    CurrentGrass = StepIndex(CurrentGrass, static_cast<int>(StadiumGrassSkins.size()), btnDirection);
    PutLook(stadiumGrass.Get(), kGrassSlot, StadiumGrassSkins, CurrentGrass);
    prefs::Set(prefs::kChosenGrassNumber, CurrentGrass);
}

void MenuManager::changeOutfitP1(const std::string& btnDirection) {
    p1SkinNumber = StepIndex(p1SkinNumber, static_cast<int>(p1Skins.size()), btnDirection);
    // Both first-side previews share one outfit index; IsEUFA decides which of them is repainted,
    // and the other keeps its material until it is stepped itself.
    PutLook(IsEUFA ? playerTeamEUFA.Get() : playerTeam.Get(), kSkinSlot, p1Skins, p1SkinNumber);
    prefs::Set(prefs::kP1chosenSkinNumber, p1SkinNumber);
}

void MenuManager::changeOutfitP2(const std::string& btnDirection) {
    // The second side draws on the same outfit list with its own index. That starts at 3, so with
    // five outfits the first "right" gives 4 and the next wraps to 0.
    p2SkinNumber = StepIndex(p2SkinNumber, static_cast<int>(p1Skins.size()), btnDirection);
    PutLook(playerOpponent.Get(), kSkinSlot, p1Skins, p2SkinNumber);
    prefs::Set(prefs::kP2chosenSkinNumber, p2SkinNumber);
}

} // namespace soccer_frontend
