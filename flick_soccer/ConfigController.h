#pragma once
// The flick-soccer configuration ("Config-cx"): each side steps through the teams and formations
// (with the team's power, time and aim as bars), the match length and the pitch are picked, locked
// formations dim the start button, and start stores the choices and loads the match (or the
// tournament screen in a tournament).
#include <string>
#include <vector>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/render/Renderer.h"
#include "flick_soccer/TapScreen.h"

namespace flick {

class ConfigController : public TapScreen {
public:
    // The computer's strength for a match: 0 easy, 1 normal (the default), 2 hard.
    static constexpr const char* kStrengthKey = "FlickStrength";
    int isTournamentMode = 0;
    eng::Ref<eng::GameObject> startButton;
    eng::Ref<eng::GameObject> p1TeamSel, p1FormationSel, p2TeamSel, p2FormationSel, timeSel;
    int barScaleDivider = 10;
    bool canTap = true;
    std::string tapSfx = "kick";
    std::vector<std::string> availableTeams; // texture names; the index is the team identifier
    std::vector<std::string> availableFormations;
    std::vector<std::string> availableTimes; // each begins with two digits: the minutes
    std::vector<eng::Material> availableFields;
    eng::Ref<eng::GameObject> fieldIcon;
    int selectedFieldIndex = 0;
    eng::Ref<eng::GameObject> p1Team, p1TeamLock, p1FormationLock, p1PowerBar, p1TimeBar, p1AimBar;
    eng::Ref<eng::GameObject> p2Team, p2TeamLock, p2FormationLock, p2PowerBar, p2TimeBar, p2AimBar;
    eng::Ref<eng::GameObject> p1FormationLabel, p2FormationLabel, gameTimeLabel;
    eng::Ref<eng::GameObject> p1TeamName, p2TeamName, p1Heading, p2Heading;
    eng::Ref<eng::GameObject> strengthSel, strengthLabel;
    int strengthCounter = 1;
    static constexpr const char* kStrengthNames[3] = {"EASY", "NORMAL", "HARD"};
    int p1FormationCounter = 0, p1TeamCounter = 0, p2FormationCounter = 0, p2TeamCounter = 1, timeCounter = 1;

    ConfigController() { buttonAnimationSpeed = 11.f; }

    void checkTeamLockState(eng::Ref<eng::GameObject> teamLock, int teamCounter);
    void checkFormationLockState(eng::Ref<eng::GameObject> formationLock, int formationCounter);
    void fixCounterLengths();
    // Minutes from a time label's first two characters ("05 Min" gives 5); 0 when they are not digits.
    static int MinutesOf(const std::string& label);
    bool& tapGate() override { return canTap; }
    bool StartOpen() const; // no lock marker shows

    void Awake() override;
    void Update() override;

protected:
    eng::Routine OnButton(const std::string& name, eng::Ref<eng::GameObject> hit) override;

private:
    void UpdateBars(int side);
    void StoreChoices();
    void LoadChoices(); // the last stored choices, each only when it is in range
    void ShowTeam(int side);
    int gameMode() const; // 1: two players on the device
    eng::Routine TeamPress(eng::Ref<eng::GameObject> button, eng::Ref<eng::GameObject> team);
    bool m_leaving = false; // the screen loads another scene at once on opening
};

// The match pitch's look: the stored one, or a random one in a tournament.
class SoccerFieldBgController : public eng::Component {
public:
    std::vector<eng::Material> availableFields;
    int randomFieldId = 0;
    int selectedFieldId = 0;

    void Start() override;
};

} // namespace flick
