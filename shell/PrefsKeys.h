#pragma once
// Every value the game keeps from one run to the next, spelled once.
//
// The modes never call each other: they hand choices and results over through these keys of the
// preferences store (eng::PlayerPrefs). Each constant carries the key exactly as it is stored
// (misspellings included: the stored format depends on them) and the value a reader gets when the
// key is absent. Read and write through the helpers below so the absent value is never repeated at
// a call site. Keys marked "existence" are tested with Has() before anything reads them.
//
// Money, rewards, purchases and profile writes are followed by eng::PlayerPrefs::Save(), the
// store's immediate commit; everything else reaches disk at the end of the frame.
#include <array>
#include <string>
#include <string_view>

namespace shell::prefs {

struct IntKey {
    const char* name;
    int absent; // what a read gives when the key is not stored
};

struct StringKey {
    const char* name;
    const char* absent;
};

// ---- Profile and app shell ------------------------------------------------------------------

// Marker, existence only: the first-start profile below has been written. Its value is never read.
inline constexpr IntKey kPlayerBaseInfo{"PlayerBaseInfo", 0};
inline constexpr IntKey kExperience{"experience", 0}; // experience points, shown as "<n>XP"
inline constexpr IntKey kLevel{"level", 0};           // player level
inline constexpr IntKey kWins{"wins", 0};             // 11-a-side matches won
inline constexpr IntKey kMoney{"money", 0};           // the profile's wallet (11-a-side rewards)
inline constexpr IntKey kAdsWatched{"adsWatched", 0}; // no reader
inline constexpr IntKey kRewardGot{"RewardGot", 0};   // no reader
inline constexpr IntKey kChosenCar{"ChosenCar", 0};   // no reader
inline constexpr StringKey kPlayerUserName{"PlayerUserName", ""};
inline constexpr IntKey kChosenPlayerCharacter{"ChosenPlayerCharacter", 0}; // on-foot character index
// Achievement counters; their panel rows stay hidden while the key is absent.
inline constexpr IntKey kMoneySpent{"moneySpent", 0};
inline constexpr IntKey kFight{"fight", 0};
inline constexpr IntKey kCardUnlocked{"cardUnlocked", 0};
inline constexpr IntKey kPlayersUpgrade{"playersUpgrade", 0};
inline constexpr IntKey kMiniGameWins{"miniGameWins", 0}; // rounds of the mini-games won

struct IntValue {
    IntKey key;
    int value;
};

// The profile a fresh install starts with, written in this order and then the marker, so a run
// that stops half-way writes them all again next time.
inline constexpr std::array<IntValue, 7> kFirstStartProfile{{
    {kExperience, 10},
    {kLevel, 1},
    {kWins, 0},
    {kMoney, 4000},
    {kAdsWatched, 0},
    {kRewardGot, 0},
    {kChosenCar, 0},
}};
inline constexpr int kPlayerBaseInfoMarker = 1;

// The profile keys, for reports and debugging: the first-start keys, the marker and the
// player's own choices.
inline constexpr std::array<const char*, 10> kProfileKeyNames{
    "PlayerBaseInfo", "experience", "level",     "wins",           "money",
    "adsWatched",     "RewardGot",  "ChosenCar", "PlayerUserName", "ChosenPlayerCharacter",
};

// ---- 11-a-side soccer front end and match ---------------------------------------------------

inline constexpr IntKey kChosenTime{"ChosenTime", 0};     // match length index, 0..kMatchLengthCount-1
inline constexpr IntKey kPlayerFlag{"PlayerFlag", 0};     // human side's team index (shared with flick)
inline constexpr IntKey kPlayerLeague{"PlayerLeague", 0}; // 0 world teams, 1..5 national leagues
inline constexpr IntKey kOpponentFlag{"OpponentFlag", 0}; // shared with flick soccer
inline constexpr IntKey kOpponentLeague{"OpponentLeague", 0};
inline constexpr IntKey kP1chosenSkinNumber{"P1chosenSkinNumber", 0};
inline constexpr IntKey kP2chosenSkinNumber{"P2chosenSkinNumber", 0};
inline constexpr IntKey kChosenStadiumNumber{"chosenStadiumNumber", 0};
inline constexpr IntKey kChosenGrassNumber{"chosenGrassNumber", 0};
inline constexpr IntKey kSoccerStrength{"SoccerStrength", 1}; // the computer side: 0 easy, 1 normal, 2 hard
inline constexpr IntKey kGameTime{"GameTime", 0};             // flick match length in minutes (shared)
inline constexpr IntKey kEufaWonLastMatch{"EufaWonLastMatch", 0}; // existence, then 1 won / 0
inline constexpr IntKey kEUFAMatchPlayed{"EUFAMatchPlayed", 0};   // existence, match counter
inline constexpr IntKey kTotalEUFAMatchPlayedWon{"TotalEUFAMatchPlayedWon", 0};
inline constexpr IntKey kIsEUFACLeagueMatchNow{"isEUFACLeagueMatchNow", 0}; // soccer menu: open on the chart
// The tournament team (league 1..5 and its team index), kept across the tournament's matches.
inline constexpr IntKey kEUFAPlayerLeague{"EUFAPlayerLeague", 0};
inline constexpr IntKey kEUFAPlayerFlag{"EUFAPlayerFlag", 0};
// The match number whose win the chart has counted into "TotalEUFAMatchPlayedWon" (-1: none yet).
inline constexpr IntKey kEUFAWinCountedMatch{"EUFAWinCountedMatch", -1};
// The soccer menu's own choices, read back (checked against the tables) when it opens again; the
// tournament writes "PlayerFlag"/"OpponentFlag" for its matches, so the menu keeps its own.
inline constexpr IntKey kMenuPlayerLeague{"MenuPlayerLeague", 0};
inline constexpr IntKey kMenuPlayerFlag{"MenuPlayerFlag", 64};
inline constexpr IntKey kMenuOpponentLeague{"MenuOpponentLeague", 0};
inline constexpr IntKey kMenuOpponentFlag{"MenuOpponentFlag", 23};
inline constexpr IntKey kP1chosenPlanNumber{"P1chosenPlanNumber", 0};
inline constexpr IntKey kP2chosenPlanNumber{"P2chosenPlanNumber", 0};
// A tournament match's score, "EUFAScore-<match number>" = goals for * 100 + goals against.
inline constexpr const char* kEUFAScorePrefix = "EUFAScore-";

inline constexpr int kLeagueCount = 6; // "PlayerLeague" / "OpponentLeague" range 0..5
// "ChosenTime" index -> match length in seconds.
inline constexpr std::array<int, 5> kMatchLengthSeconds{300, 600, 900, 1200, 1500};
inline constexpr int kMatchLengthCount = static_cast<int>(kMatchLengthSeconds.size());

// ---- Flick soccer ---------------------------------------------------------------------------

inline constexpr IntKey kGameMode{"GameMode", 0}; // 0 against the computer, 1 two players
inline constexpr IntKey kIsTournament{"IsTournament", 0};
inline constexpr IntKey kIsPenalty{"IsPenalty", 0};
inline constexpr IntKey kTorunamentLevel{"TorunamentLevel", 0};   // above 0: straight to the tournament
inline constexpr IntKey kPlayerFormation{"PlayerFormation", 0};   // read only when present
inline constexpr IntKey kPlayer2Formation{"Player2Formation", 0}; // read only when present
inline constexpr IntKey kOpponentFormation{"OpponentFormation", 0};
inline constexpr IntKey kPlayer2Flag{"Player2Flag", 0};
// The sides' set-up reads "Player2Flag" only when present and uses this team otherwise.
inline constexpr int kPlayer2FlagForSidesWhenAbsent = 1;
inline constexpr IntKey kGameField{"GameField", 0};
inline constexpr IntKey kPlayerMoney{"PlayerMoney", 0}; // the flick wallet, apart from "money"
inline constexpr IntKey kPlayerWins{"PlayerWins", 0};
// "shopItem-<index>" = 1 when bought; "shopFormation-<index>" = 1 when unlocked. Absent gives 0.
inline constexpr int kShopItemAbsent = 0;
inline constexpr int kShopFormationAbsent = 0;
std::string ShopItemKey(int index);
std::string ShopFormationKey(int index);

// ---- Driving ----------------------------------------------------------------------------------

// Best times in milliseconds (0: none yet): a whole race of the circuit over the standard three
// laps, the player's fastest clean lap of the circuit, and the point-to-point course.
inline constexpr IntKey kRaceBestTime{"RaceBestTime", 0};
inline constexpr IntKey kRaceBestLap{"RaceBestLap", 0};
inline constexpr IntKey kCourseBestTime{"CourseBestTime", 0};
// A stored best time is read only within 1 ms .. 24 h; anything else (a damaged store) is none.
inline constexpr int kBestTimeMaxMs = 24 * 60 * 60 * 1000;
// Each lap count has its own best race: "RaceBestTime" for three laps (as stored before), and
// "RaceBestTime-<laps>" for the others. Absent gives 0.
inline constexpr int kRaceBestTimeAbsent = 0;
std::string RaceBestTimeKey(int laps);
// The race's set-up: laps (read through GetIndex against the offered counts) and the computer
// cars' strength, 0 easy, 1 normal, 2 hard (read through GetIndex too).
inline constexpr IntKey kRaceLapsChoice{"RaceLapsChoice", 1};
inline constexpr IntKey kRaceStrength{"RaceStrength", 1};

// ---- Settings and help (the player's own, shared by every mode) -----------------------------

// A setting kept as an integer, with the range a stored value must lie in; a value outside it
// (a damaged or foreign store) reads as `key.absent`, the first-start default.
struct SettingKey {
    IntKey key;
    int min, max;
};
inline constexpr SettingKey kMasterVolume{{"MasterVolume", 80}, 0, 100};   // percent
inline constexpr SettingKey kMusicVolume{{"MusicVolume", 70}, 0, 100};     // percent
inline constexpr SettingKey kEffectsVolume{{"EffectsVolume", 90}, 0, 100}; // percent
inline constexpr SettingKey kMuted{{"SoundMuted", 0}, 0, 1};
inline constexpr SettingKey kFullScreen{{"FullScreen", 0}, 0, 1};
// 1: the 3D scene is drawn smaller when frames run late (Auto); 0: always at full size.
inline constexpr SettingKey kResolutionScaleAuto{{"ResolutionScaleAuto", 1}, 0, 1};
inline constexpr SettingKey kFrameRateCap{{"FrameRateCap", 60}, 0, 240}; // frames per second, 0 none
inline constexpr SettingKey kTouchControlSize{{"TouchControlSize", 100}, 60, 160}; // percent
// The window's size in the last windowed run (screen pixels); absent until it was first shown.
inline constexpr SettingKey kWindowWidth{{"WindowWidth", 0}, 320, 7680};
inline constexpr SettingKey kWindowHeight{{"WindowHeight", 0}, 240, 4320};
// The frame-rate caps the settings screen offers ("FrameRateCap" holds one of them).
inline constexpr std::array<int, 4> kFrameRateCaps{30, 60, 120, 0};
// "HowToPlaySeen-<mode>" = 1 once the mode's how-to-play card was shown on its first start.
inline constexpr int kHowToPlaySeenAbsent = 0;
std::string HowToPlaySeenKey(const std::string& mode);
// ---- Free-play world -----------------------------------------------------------------------

// The mini-game scene a free-play spot opened; the world puts the character back next to that
// spot when it starts again, then clears the key. Empty: start at the usual place.
inline constexpr StringKey kFreePlaySpot{"FreePlaySpot", ""};
// The weapons the on-foot character carries besides its hands, in slot order, with their
// ammunition: "<label>:<magazine>:<spares>" joined by commas ("Pistol:12:48,AK:30:90"). Read
// through freeplay::ParseStoredWeapons: unknown labels and repeats are dropped, counts clamped.
inline constexpr StringKey kFreePlayWeapons{"FreePlayWeapons", "Pistol:12:48"};
// Number of looks the on-foot character has ("ChosenPlayerCharacter" range 0..count-1).
inline constexpr int kPlayerCharacterLooks = 3;
// ---- Mini-games behind the free-play spots ---------------------------------------------------

// Each game's best score, written (and committed) when a round ends above it or the player
// leaves mid-round with more.
inline constexpr IntKey kUnblockMeBest{"UnblockMeBest", 0};
inline constexpr IntKey kHomeLayBricksBest{"HomeLayBricksBest", 0};
inline constexpr IntKey kSlotMachineBest{"SlotMachineBest", 0};
inline constexpr IntKey kMenuCHECKERSBest{"MenuCHECKERSBest", 0};
inline constexpr IntKey kShootingBubbleBest{"ShootingBubbleBest", 0};
inline constexpr IntKey kPzcmanBest{"pzcmanBest", 0};
inline constexpr IntKey kShootWallBest{"ShootWallBest", 0};
inline constexpr IntKey kBillardBest{"BillardBest", 0};
// The sliding-block puzzle's next unsolved level, 0-based (read through GetIndex).
inline constexpr IntKey kUnblockMeLevel{"UnblockMeLevel", 0};

// ---- Access ---------------------------------------------------------------------------------

// The first-start profile, written (and committed) once on a store without the marker: only the
// keys that are absent, so what a mode played before it earned is kept. The menu writes it on its
// first start; a mode that spends the profile (the gun store, the slot machine) started without
// the menu writes it itself.
void WriteFirstStartProfile();

bool Has(IntKey key);
bool Has(StringKey key);
int Get(IntKey key);
std::string Get(StringKey key);
void Set(IntKey key, int value);
void Set(StringKey key, const std::string& value);

// A stored index checked against its table: a value outside 0..count-1 (a damaged or foreign
// store) reads as the key's absent value, clamped into the table (and is logged once).
int GetIndex(IntKey key, int count);
// The stored value when it lies in lo..hi, else `fallback` (absent: quietly; outside: logged once).
int GetInRange(IntKey key, int lo, int hi, int fallback);
// A best time in milliseconds checked against 1..kBestTimeMaxMs: 0 when none (or damaged).
int GetBestTime(IntKey key);
int GetRaceBestTime(int laps);
void SetRaceBestTime(int laps, int ms);

} // namespace shell::prefs
