// The match set-up: what the store chose, dressed onto the scene.
#include "soccer_frontend/MatchManager.h"

#include "engine_interface/core/Engine.h"
#include "soccer/InGameState_Script.h"
#include "soccer/Timer.h"
#include "soccer_frontend/MatchRules.h"
#include "soccer_frontend/TeamTables.h"
#include "soccer_frontend/UsefulMethods.h"

namespace soccer_frontend {

namespace prefs = shell::prefs;

namespace {

int Count(size_t n) {
    return static_cast<int>(n);
}

void SetText(const eng::Ref<eng::Text>& t, const std::string& value) {
    if (t) t->text = value;
}

void SetActive(const eng::Ref<eng::GameObject>& o, bool active) {
    if (o) o->SetActive(active);
}

// Puts `look` into slot `slot` of the renderer of a player's model; the other slots stay.
void Dress(eng::GameObject& player, const eng::Material& look, int slot) {
    eng::GameObject* model = UsefulMethods::GetChildGameObject(player, MatchManager::kPlayerModelName);
    if (!model) return; // no model to dress
    eng::MeshRenderer* r = model->GetComponent<eng::MeshRenderer>();
    // A renderer on the model itself wins; otherwise one from its children serves.
    if (!r) r = model->GetComponentInChildren<eng::MeshRenderer>();
    if (!r) return;
    auto& slots = r->materials;
    if (slots.empty()) slots.emplace_back();
    // Pads with copies of the last material until the slot exists: a one-material model asked for
    // slot 1 gets a second entry, which is then overwritten.
    while (Count(slots.size()) <= slot)
        slots.push_back(slots.back());
    slots[static_cast<size_t>(slot)] = look;
}

} // namespace

void MatchManager::Start() {
    if (InGameState) InGameState->strengthApplies = true;
    if (InGameState)
        InGameState->strength = static_cast<soccer::Strength>(StoredIndex(
            prefs::kSoccerStrength, prefs::kSoccerStrength.absent, soccer::kStrengthCount, "strengths"));
    SetUpMatch();
    InvokeRepeating(&MatchManager::WatchMatchTime, kFirstMinuteCheck, kMinuteCheckInterval);
}

// The pointer leads into this component's own tables, so it is valid only while the manager lives,
// and the caller has to handle a null result as ReadTeams does.
const std::vector<std::string>* MatchManager::chooseLeague(int ChosenLeague) const {
    switch (ChosenLeague) {
    case 0:
        return &worldTeams;
    case 1:
        return &laLigaTeams;
    case 2:
        return &PremierLeagueTeams;
    case 3:
        return &bundesLigaP1Teams;
    case 4:
        return &serieATeams;
    case 5:
        return &Ligue1;
    default:
        return nullptr;
    }
}

// Each stored index is read against the size of the list it will index, and before the step that
// uses it: outfits and grass before the dressing calls, teams before their texts and flags.
void MatchManager::SetUpMatch() {
    Player1Outfit = StoredIndex(prefs::kP1chosenSkinNumber, Count(p1Skins.size()), "outfits");
    Player2Outfit = StoredIndex(prefs::kP2chosenSkinNumber, kMenuP2Outfit, Count(p1Skins.size()), "outfits");
    StadiumGrass = StoredIndex(prefs::kChosenGrassNumber, Count(StadiumGrassSkins.size()), "grass looks");

    // All stadiums go off first, so one left active in the scene cannot stay beside the chosen
    // one.
    for (auto& court : Courts)
        SetActive(court, false);
    const int stadium = StoredIndex(prefs::kChosenStadiumNumber, Count(Courts.size()), "stadiums");
    // With no stadiums there is no valid index, not even 0.
    if (!Courts.empty()) SetActive(Courts[static_cast<size_t>(stadium)], true);

    setUpPlayersOutfit();
    setStadiumGrassSkins();

    InvokeRepeating(&MatchManager::AutoNextCrowdAudio, 0.f, kCrowdCheckInterval);

    // The clock reads this shared length on every running tick, so a new value changes its speed
    // from the next tick on.
    soccer::Timer::chosenTime = availableTimes[static_cast<size_t>(
        StoredIndex(prefs::kChosenTime, Count(availableTimes.size()), "match lengths"))];

    ReadTeams();
    ShowTeamTexts();
    ShowFlags();
    RefereeInteractionStartMatch();
}

void MatchManager::ReadTeams() {
    // Resolves one side into the fields passed by reference. The league comes first because it
    // selects the table whose size bounds the team index.
    auto side = [this](prefs::IntKey leagueKey, prefs::IntKey teamKey, int absentTeam, int& league, int& team,
                       std::string& picture, std::string& shown) {
        league = StoredIndex(leagueKey, prefs::kLeagueCount, "leagues");
        const std::vector<std::string>* table = chooseLeague(league);
        const int size = table ? Count(table->size()) : 0;
        team = StoredIndex(teamKey, absentTeam, size, "teams of its league");
        // A missing or empty table gives size 0 and so an empty picture name, instead of an index
        // into nothing.
        picture = size > 0 ? (*table)[static_cast<size_t>(team)] : std::string();
        shown = TeamDisplayName(picture, league);
    };
    side(prefs::kPlayerLeague, prefs::kPlayerFlag, kMenuPlayerFlag, PlayerLeague, PlayerFlag,
         m_player1Picture, Player1FlagStr);
    side(prefs::kOpponentLeague, prefs::kOpponentFlag, kMenuOpponentFlag, OpponentLeague, OpponentFlag,
         m_player2Picture, Player2FlagStr);
}

void MatchManager::ShowTeamTexts() {
    SetText(KICK_OFF_Player1FlagName, Player1FlagStr);
    SetText(KICK_OFF_Player2FlagName, Player2FlagStr);
    SetText(Player1FlagName, ShortTeamName(Player1FlagStr));
    SetText(Player2FlagName, ShortTeamName(Player2FlagStr));
    SetText(Player1MFFlagName, Player1FlagStr);
    SetText(Player2MFFlagName, Player2FlagStr);
}

// Both pictures are prepared before any slot names them; an unassigned slot is skipped.
void MatchManager::ShowFlags() {
    EnsureTeamPicture(m_player1Picture);
    EnsureTeamPicture(m_player2Picture);
    auto show = [](const eng::Ref<eng::Image>& slot, const std::string& picture) {
        if (!slot) return;
        slot->sprite = picture;
        slot->color = eng::Color::White();
        slot->filled = false; // the whole picture
    };
    show(FlagPlyr1, m_player1Picture);
    show(KICK_OFF_FlagPlyr1, m_player1Picture);
    show(FlagPlyr2, m_player2Picture);
    show(KICK_OFF_FlagPlyr2, m_player2Picture);
}

// The clash is settled before the early return, so Player2Outfit holds its final value even when
// there is no one to dress.
void MatchManager::setUpPlayersOutfit() {
    Player2Outfit = ResolveOutfitClash(Player1Outfit, Player2Outfit, Count(p1Skins.size()));
    if (p1Skins.empty() || !InGameState) return;
    for (auto& p : InGameState->players)
        if (p) Dress(*p, p1Skins[static_cast<size_t>(Player1Outfit)], kSkinSlot);
    for (auto& p : InGameState->oponents)
        if (p) Dress(*p, p1Skins[static_cast<size_t>(Player2Outfit)], kSkinSlot);
}

void MatchManager::setStadiumGrassSkins() {
    // StadiumGrass serves as an index only once the list is known to have entries.
    if (!Grass || StadiumGrassSkins.empty()) return;
    auto* r = Grass->GetComponent<eng::MeshRenderer>();
    if (!r) return;
    r->material() = StadiumGrassSkins[static_cast<size_t>(StadiumGrass)];
}

void MatchManager::LoadXScene(const std::string& sceneName) {
    eng::SceneManager::LoadScene(sceneName);
}

} // namespace soccer_frontend
