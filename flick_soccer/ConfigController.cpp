#include "flick_soccer/ConfigController.h"

#include <algorithm>
#include <cctype>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "flick_soccer/MenuController.h"
#include "flick_soccer/TeamsManager.h"
#include "kits/FlickFormations.h"

namespace flick {

namespace {

// Steps past either end come round to the other. With five entries, 5 becomes 0 and -1 becomes 4.
// An empty list gives 0, which is still not a valid index, so readers go through At or TextAt.
int Wrap(int counter, size_t size) {
    const int n = static_cast<int>(size);
    if (n == 0) return 0;
    if (counter > n - 1) return 0;
    if (counter < 0) return n - 1;
    return counter;
}

// Returns null for an index outside the list. The pointer refers into the list itself and must not
// be kept across a change to it.
template <class T> const T* At(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}

std::string TextAt(const std::vector<std::string>& list, int i) {
    const std::string* s = At(list, i);
    return s ? *s : std::string();
}

} // namespace

// The digits are read by place: "12 Min" gives 1 * 10 + 2 = 12. A label needs its leading zero,
// since "5 Min" has a space in second place and gives 0.
int ConfigController::MinutesOf(const std::string& label) {
    if (label.size() < 2 || !std::isdigit(static_cast<unsigned char>(label[0])) ||
        !std::isdigit(static_cast<unsigned char>(label[1])))
        return 0;
    return (label[0] - '0') * 10 + (label[1] - '0');
}

int ConfigController::gameMode() const {
    return eng::PlayerPrefs::GetInt("GameMode") == 1 ? 1 : 0;
}

void ConfigController::checkTeamLockState(eng::Ref<eng::GameObject> teamLock, int teamCounter) {
    if (!teamLock) return;
    // A team the shop sells stays locked for a side a person plays until it is bought.
    const bool played = teamLock.Get() != p2TeamLock.Get() || gameMode() == 1;
    teamLock->SetActive(played && !TeamsManager::Playable(teamCounter));
    eng::Log(teamLock->name + " (" + std::to_string(teamCounter) +
             ") state is: " + std::to_string(static_cast<int>(TeamsManager::getTeamSettings(teamCounter).w)));
}

// A formation is open when the kit lists it as free or when the preference shopFormation-N is 1, N
// being the formation's index. The marker's active flag is what StartOpen later reads, so this
// must run after a change of formation.
void ConfigController::checkFormationLockState(eng::Ref<eng::GameObject> formationLock,
                                               int formationCounter) {
    if (!formationLock) return;
    const bool free = kits::FlickFormations::IsFree(formationCounter);
    eng::Log(formationLock->name + " (" + std::to_string(formationCounter) +
             ") state is: " + (free ? "1" : "0"));
    if (free) {
        formationLock->SetActive(false);
    } else if (eng::PlayerPrefs::GetInt("shopFormation-" + std::to_string(formationCounter)) == 1) {
        eng::Log("Player has already purchased this formation!");
        formationLock->SetActive(false);
    } else {
        formationLock->SetActive(true);
    }
}

// Call this after changing a counter and before using it as an index. Counters already in range
// are left alone, so it is harmless to run it over the whole set.
void ConfigController::fixCounterLengths() {
    p1FormationCounter = Wrap(p1FormationCounter, availableFormations.size());
    p2FormationCounter = Wrap(p2FormationCounter, availableFormations.size());
    p1TeamCounter = Wrap(p1TeamCounter, availableTeams.size());
    p2TeamCounter = Wrap(p2TeamCounter, availableTeams.size());
    timeCounter = Wrap(timeCounter, availableTimes.size());
    selectedFieldIndex = Wrap(selectedFieldIndex, availableFields.size());
}

// Scales the bars by attribute over divider: a power of 7 with a divider of 10 gives an x scale of
// 0.7. The y and z scales stay as the scene set them.
void ConfigController::UpdateBars(int side) {
    const eng::Vector4 t = TeamsManager::getTeamSettings(side == 1 ? p1TeamCounter : p2TeamCounter);
    // A divider of zero or less falls back to 10, which avoids dividing by zero.
    const float d = static_cast<float>(barScaleDivider > 0 ? barScaleDivider : 10);
    auto bar = [](eng::Ref<eng::GameObject>& o, float x) {
        if (!o) return;
        eng::Vector3 s = o->transform().localScale();
        s.x = x;
        o->transform().SetLocalScale(s);
    };
    bar(side == 1 ? p1PowerBar : p2PowerBar, t.x / d);
    bar(side == 1 ? p1TimeBar : p2TimeBar, t.y / d);
    bar(side == 1 ? p1AimBar : p2AimBar, t.z / d);
}

void ConfigController::Awake() {
    selectedFieldIndex = 0;
    isTournamentMode = eng::PlayerPrefs::GetInt("IsTournament");
    if (isTournamentMode == 1) {
        if (eng::PlayerPrefs::GetInt("TorunamentLevel") > 0) {
            m_leaving = true;
            eng::SceneManager::LoadScene("Tournament-cx");
            return;
        }
        // The player's side keeps its place on the left, clear of the title and the pitch.
        for (auto* sel : {&p2TeamSel, &p2FormationSel, &timeSel})
            if (*sel) (*sel)->SetActive(false);
    }
    LoadChoices();
    fixCounterLengths(); // the scene's starting values must lie in the lists
    ShowTeam(1);
    ShowTeam(2);
    if (p1Heading) SetObjectText(*p1Heading, gameMode() == 1 ? "PLAYER 1" : "YOU");
    if (p2Heading) SetObjectText(*p2Heading, gameMode() == 1 ? "PLAYER 2" : "COMPUTER");
    if (strengthSel && (gameMode() == 1 || isTournamentMode == 1)) strengthSel->SetActive(false);
    if (strengthLabel) SetObjectText(*strengthLabel, kStrengthNames[strengthCounter]);
    if (p1FormationLabel) SetObjectText(*p1FormationLabel, TextAt(availableFormations, p1FormationCounter));
    UpdateBars(1);
    checkTeamLockState(p1TeamLock, p1TeamCounter);
    checkFormationLockState(p1FormationLock, p1FormationCounter);
    if (p2FormationLabel) SetObjectText(*p2FormationLabel, TextAt(availableFormations, p2FormationCounter));
    UpdateBars(2);
    checkTeamLockState(p2TeamLock, p2TeamCounter);
    checkFormationLockState(p2FormationLock, p2FormationCounter);
    if (gameTimeLabel) SetObjectText(*gameTimeLabel, TextAt(availableTimes, timeCounter));
}

// A marker that is not assigned counts as open, so a scene may leave some out.
bool ConfigController::StartOpen() const {
    for (auto* lock : {&p1TeamLock, &p2TeamLock, &p1FormationLock, &p2FormationLock})
        if (*lock && (*lock)->activeSelf()) return false;
    return true;
}

void ConfigController::Update() {
    if (m_leaving) return;
    DispatchTaps();
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) eng::SceneManager::LoadScene("Menu-cx");
    if (!startButton) return;
    const bool open = StartOpen();
    // The fade and the collider follow the same answer, so a dimmed button also loses its
    // collider.
    if (auto* r = startButton->GetComponent<eng::MeshRenderer>()) r->material().color.a = open ? 1.f : 0.3f;
    // The collider is touched only when its state differs, not on each frame.
    if (auto* c = startButton->GetComponent<eng::Collider>(); c && c->enabled() != open) c->SetEnabled(open);
}

void ConfigController::LoadChoices() {
    auto stored = [](const char* key, int count, int& into) {
        if (!eng::PlayerPrefs::HasKey(key)) return;
        const int v = eng::PlayerPrefs::GetInt(key);
        if (v >= 0 && v < count) into = v;
    };
    const int teams = static_cast<int>(availableTeams.size());
    const int formations = static_cast<int>(availableFormations.size());
    stored("PlayerFlag", teams, p1TeamCounter);
    stored("PlayerFormation", formations, p1FormationCounter);
    const bool two = gameMode() == 1;
    stored(two ? "Player2Flag" : "OpponentFlag", teams, p2TeamCounter);
    stored(two ? "Player2Formation" : "OpponentFormation", formations, p2FormationCounter);
    if (p2TeamCounter == p1TeamCounter) p2TeamCounter = (p1TeamCounter + 1) % std::max(1, teams);
    stored("GameField", static_cast<int>(availableFields.size()), selectedFieldIndex);
    stored(kStrengthKey, 3, strengthCounter);
    const int minutes = eng::PlayerPrefs::GetInt("GameTime");
    for (size_t i = 0; i < availableTimes.size(); ++i)
        if (minutes > 0 && MinutesOf(availableTimes[i]) == minutes) timeCounter = static_cast<int>(i);
}

void ConfigController::ShowTeam(int side) {
    const int team = side == 1 ? p1TeamCounter : p2TeamCounter;
    auto& pic = side == 1 ? p1Team : p2Team;
    if (pic)
        if (auto* r = pic->GetComponent<eng::MeshRenderer>())
            r->material().mainTexture = TextAt(availableTeams, team);
    if (auto& name = side == 1 ? p1TeamName : p2TeamName) SetObjectText(*name, TeamsManager::Name(team));
}

void ConfigController::StoreChoices() {
    eng::PlayerPrefs::SetInt(kStrengthKey, strengthCounter);
    eng::PlayerPrefs::SetInt("PlayerFormation", p1FormationCounter);
    eng::PlayerPrefs::SetInt("PlayerFlag", p1TeamCounter);
    eng::PlayerPrefs::SetInt("Player2Formation", p2FormationCounter);
    eng::PlayerPrefs::SetInt("Player2Flag", p2TeamCounter);
    eng::PlayerPrefs::SetInt("OpponentFormation", p2FormationCounter);
    eng::PlayerPrefs::SetInt("OpponentFlag", p2TeamCounter);
    const std::string* label = At(availableTimes, timeCounter);
    eng::Log(label ? *label : std::string());
    eng::PlayerPrefs::SetInt("GameTime", label ? MinutesOf(*label) : 0);
    eng::PlayerPrefs::SetInt("GameField", selectedFieldIndex);
}

// Starts the button's animation, then the team picture's 0.07 seconds later. The caller starts
// this as its own coroutine, so the tap handler does not wait for it.
eng::Routine ConfigController::TeamPress(eng::Ref<eng::GameObject> button, eng::Ref<eng::GameObject> team) {
    StartCoroutine(animateButton(button));
    co_await eng::WaitSeconds{0.07f};
    StartCoroutine(animateButton(team));
}

eng::Routine ConfigController::OnButton(const std::string& name, eng::Ref<eng::GameObject> hit) {
    struct Step {
        const char* name;
        int* counter;
        int delta;
        int kind; // 0 team, 1 formation, 2 time, 3 field
        int side;
    };
    const Step steps[] = {
        {"p1-TBR", &p1TeamCounter, 1, 0, 1},         {"p1-TBL", &p1TeamCounter, -1, 0, 1},
        {"p2-TBR", &p2TeamCounter, 1, 0, 2},         {"p2-TBL", &p2TeamCounter, -1, 0, 2},
        {"p1-FBR", &p1FormationCounter, 1, 1, 1},    {"p1-FBL", &p1FormationCounter, -1, 1, 1},
        {"p2-FBR", &p2FormationCounter, 1, 1, 2},    {"p2-FBL", &p2FormationCounter, -1, 1, 2},
        {"durationBtnRight", &timeCounter, 1, 2, 0}, {"durationBtnLeft", &timeCounter, -1, 2, 0},
        {"Field-TBR", &selectedFieldIndex, 1, 3, 0}, {"Field-TBL", &selectedFieldIndex, -1, 3, 0},
    };
    if (name == "strength-L" || name == "strength-R") {
        playSfx(tapSfx);
        strengthCounter = (strengthCounter + (name == "strength-R" ? 1 : 2)) % 3;
        if (strengthLabel) SetObjectText(*strengthLabel, kStrengthNames[strengthCounter]);
        StartCoroutine(animateButton(hit));
        return eng::Routine();
    }
    for (const Step& s : steps) {
        if (name != s.name) continue;
        playSfx(tapSfx);
        *s.counter += s.delta;
        fixCounterLengths();
        // The two sides never share a flag: stepping onto the other side's team steps past it.
        if (s.kind == 0 && availableTeams.size() > 1 && p1TeamCounter == p2TeamCounter) {
            *s.counter += s.delta;
            fixCounterLengths();
        }
        switch (s.kind) {
        case 0: {
            auto& team = s.side == 1 ? p1Team : p2Team;
            ShowTeam(s.side);
            UpdateBars(s.side);
            checkTeamLockState(s.side == 1 ? p1TeamLock : p2TeamLock, *s.counter);
            StartCoroutine(TeamPress(hit, team));
            break;
        }
        case 1:
            if (auto& label = s.side == 1 ? p1FormationLabel : p2FormationLabel)
                SetObjectText(*label, TextAt(availableFormations, *s.counter));
            checkFormationLockState(s.side == 1 ? p1FormationLock : p2FormationLock, *s.counter);
            StartCoroutine(animateButton(hit));
            break;
        case 2:
            if (gameTimeLabel) SetObjectText(*gameTimeLabel, TextAt(availableTimes, timeCounter));
            StartCoroutine(animateButton(hit));
            break;
        default:
            if (fieldIcon)
                if (auto* r = fieldIcon->GetComponent<eng::MeshRenderer>())
                    if (const eng::Material* m = At(availableFields, selectedFieldIndex)) r->material() = *m;
            StartCoroutine(animateButton(hit));
            break;
        }
        return eng::Routine();
    }
    if (name == "Btn-Back") {
        playSfx(tapSfx);
        StartCoroutine(animateButton(hit));
        return LoadSceneAfter(0.5f, "Menu-cx");
    }
    if (name == "Btn-Start") {
        playSfx(tapSfx);
        StartCoroutine(animateButton(hit));
        StoreChoices();
        return LoadSceneAfter(0.5f, isTournamentMode == 1 ? "Tournament-cx" : "Soccer1");
    }
    return eng::Routine();
}

void SoccerFieldBgController::Start() {
    if (availableFields.empty()) return;
    const int n = static_cast<int>(availableFields.size());
    // The stored index comes from the preferences file: one outside the looks uses the first.
    selectedFieldId = eng::PlayerPrefs::GetIntInRange("GameField", 0, n - 1, 0);
    randomFieldId = eng::Random::Range(0, n);
    auto* r = GetComponent<eng::MeshRenderer>();
    if (!r) return;
    r->material() = availableFields[static_cast<size_t>(selectedFieldId)];
    if (eng::PlayerPrefs::GetInt("IsTournament") == 1)
        r->material() = availableFields[static_cast<size_t>(randomFieldId)];
}

} // namespace flick
