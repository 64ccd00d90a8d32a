#include "flick_soccer/PlayerAI.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/render/Renderer.h"
#include "flick_soccer/playerController.h"
#include "kits/FlickFormations.h"
#include "kits/FlickGameController.h"

namespace flick {

// These are static and so outlive the component that filled them. Each init refills playerTeam and
// empties player2Team, but player2Formation and player2Flag keep their last values when gameMode
// is not 1.
std::vector<eng::Ref<eng::GameObject>> PlayerAI::playerTeam;
int PlayerAI::playerFormation = 0;
int PlayerAI::playerFlag = 0;
std::vector<eng::Ref<eng::GameObject>> PlayerAI::player2Team;
int PlayerAI::player2Formation = 0;
int PlayerAI::player2Flag = 1;

namespace {

// Asking HasKey first tells a stored 0 from a missing key. A missing "Player2Flag" gives 1, while
// a stored 0 stays 0.
int ReadIfPresent(const char* key, int absent) {
    return eng::PlayerPrefs::HasKey(key) ? eng::PlayerPrefs::GetInt(key) : absent;
}

// Numbers run from 1 in the order the tag search returns the units. A unit without a
// playerController still uses up a number, so the name and unitIndex agree on the units that have
// one.
std::vector<eng::Ref<eng::GameObject>> Number(const char* tag, const std::string& prefix) {
    std::vector<eng::Ref<eng::GameObject>> team = eng::FindRefsWithTag(tag);
    int counter = 1;
    for (auto& unit : team) {
        unit->name = prefix + std::to_string(counter);
        if (auto* pc = unit->GetComponent<playerController>()) pc->unitIndex = counter;
        ++counter;
    }
    return team;
}

} // namespace

void PlayerAI::Paint(const std::vector<eng::Ref<eng::GameObject>>& team, int flag) {
    // The flag index comes from the store: one outside the list paints nothing.
    if (flag < 0 || flag >= static_cast<int>(availableFlags.size())) return;
    for (auto& unit : team)
        if (auto* r = unit->GetComponent<eng::MeshRenderer>())
            r->material().mainTexture = availableFlags[static_cast<size_t>(flag)];
}

void PlayerAI::init() {
    canChangeFormation = true;
    playerFormation = ReadIfPresent("PlayerFormation", 0);
    playerFlag = ReadIfPresent("PlayerFlag", 0);
    playerTeam = Number("Player", "PlayerUnit-");
    Paint(playerTeam, playerFlag);
    player2Team.clear();
    const kits::FlickGameController* flow = kits::FlickGameController::Find();
    if (!flow || flow->gameMode != 1) return;
    player2Formation = ReadIfPresent("Player2Formation", 0);
    player2Flag = ReadIfPresent("Player2Flag", 1);
    player2Team = Number("Player_2", "Player2Unit-");
    Paint(player2Team, player2Flag);
}

eng::Routine PlayerAI::changeFormation(std::vector<eng::Ref<eng::GameObject>> _team, int _formationIndex,
                                       float _speed, int _dir) {
    // The glide ends some time after this call, so its callback checks that the component still
    // exists before it touches the flag.
    eng::Ref<PlayerAI> self(this);
    return kits::FormationGlide(std::move(_team), _speed, _formationIndex, _dir, [self] {
        if (self) self->canChangeFormation = true;
    });
}

eng::Routine PlayerAI::goToPosition(std::vector<eng::Ref<eng::GameObject>> unit, eng::Vector3 pos,
                                    float _speed) {
    return kits::SpotGlide(std::move(unit), _speed, pos);
}

void PlayerAI::Start() {
    init();
    kits::FlickGameController* flow = kits::FlickGameController::Find();
    const bool two = flow && flow->gameMode == 1;
    if (penaltyMode) {
        if (flow) {
            StartCoroutine(goToPosition(playerTeam, flow->PenaltySpot(true), 1.f));
            if (two) StartCoroutine(goToPosition(player2Team, flow->PenaltySpot(false), 1.f));
        }
    } else {
        StartCoroutine(changeFormation(playerTeam, playerFormation, 1.f, 1));
        if (two) StartCoroutine(changeFormation(player2Team, player2Formation, 1.f, -1));
    }
    canChangeFormation = false;
    if (!flow) return;
    eng::Ref<PlayerAI> self(this);
    eng::Ref<kits::FlickGameController> flowRef(flow);
    // After a goal both human sides glide back at 0.6; after a penalty kick the kickers go to their spots.
    flow->restartSides.push_back([self, two] {
        if (!self) return;
        self->StartCoroutine(self->changeFormation(playerTeam, ReadIfPresent("PlayerFormation", 0), 0.6f, 1));
        if (two)
            self->StartCoroutine(
                self->changeFormation(player2Team, ReadIfPresent("Player2Formation", 0), 0.6f, -1));
    });
    flow->placePenaltySides.push_back([self, flowRef, two] {
        if (!self || !flowRef) return;
        self->StartCoroutine(goToPosition(playerTeam, flowRef->PenaltySpot(true), 1.f));
        if (two) self->StartCoroutine(goToPosition(player2Team, flowRef->PenaltySpot(false), 1.f));
    });
}

} // namespace flick
