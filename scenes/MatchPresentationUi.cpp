// The match scene's presentation interface: the additions to the score strip (flags and the
// clock), the pause and resume buttons, the kick-off panel, the statistics panel, the full-time
// result band and the goal banner. Laid out for 1280x720 reference pixels, drawn above the match
// interface.
#include <array>
#include <string>

#include "engine_interface/core/Engine.h"
#include "engine_interface/ui/Ui.h"
#include "scenes/MatchScene.h"
#include "scenes/WidgetBuild.h"
#include "shell/PauseMenu.h"
#include "soccer/ButtonKeyBinding.h"
#include "soccer/Timer.h"
#include "soccer_frontend/KickOffPanel.h"
#include "soccer_frontend/MatchManager.h"

namespace scenes::presentation {

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::Vector2;
using soccer_frontend::MatchManager;

namespace {

const Color kCard{0.03f, 0.05f, 0.12f, 0.88f};
const Color kGold{1.f, 0.82f, 0.25f, 1.f};
const Color kButton{0.12f, 0.55f, 0.25f, 1.f};
const Color kSoft{1.f, 1.f, 1.f, 0.7f};
const Vector2 kCentre{0.5f, 0.5f};

using widgets::Place;

// The one anchor serves as anchor and pivot alike, so a card attaches by the matching point of its
// own rectangle. With {0.5, 1} its top edge is what `pos` moves: the score strip at y -12 starts
// 12 units below the canvas top.
GameObject& Card(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                 Color color = kCard) {
    return widgets::PlainImage(parent, name, anchor, anchor, pos, size, color).gameObject();
}

// `pos` places the label's middle, because the pivot is fixed at the centre, and by default it
// counts from the middle of the parent.
eng::Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vector2 pos,
                 Vector2 size, int fontSize, Color color = Color::White(),
                 eng::TextAnchor align = eng::TextAnchor::MiddleCenter, Vector2 anchor = kCentre) {
    return widgets::PlainText(parent, name, text, anchor, {0.5f, 0.5f}, pos, size, fontSize, color, align);
}

// Unlike a card, a picture takes its pivot separately from its anchor, which lets it hang outside
// the parent's edge. No texture is set here; callers hand the image to the MatchManager.
eng::Image& Picture(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pivot, Vector2 pos,
                    Vector2 size) {
    GameObject& o = parent.Child(name);
    Place(o, anchor, pivot, pos, size);
    auto& image = o.Add<eng::Image>();
    // A flag is only decoration, so it must not catch taps meant for something beneath it.
    image.raycastTarget = false;
    return image;
}

// Enter presses a panel's button on the desktop (a keyboard player has no other way on).
void EnterPresses(eng::Button& button) {
    auto& keys = button.gameObject().Add<soccer::ButtonKeyBinding>();
    keys.key = eng::KeyCode::Return;
}

// The statistics rows, top to bottom; rows 5 and 6 keep the values written here.
constexpr std::array<const char*, 9> kRowNames{"Goals",        "Shots",        "Shots on target",
                                               "Fouls",        "Possession %", "Offsides",
                                               "Yellow cards", "Passes %",     "Tackles won %"};

// The score strip gains the flags beside it and the clock under it; a scene without one gets a
// strip of its own.
void ScoreStrip(eng::Scene& scene, GameObject& canvas, MatchManager& m, soccer::Timer& clock) {
    // The three lookups are independent: an existing strip may come without one or both of the
    // name texts.
    GameObject* strip = scene.Find("ScorePanel");
    GameObject* home = scene.Find("HomeName");
    GameObject* away = scene.Find("AwayName");
    // Only a missing strip leads to a new one. In that case both name pointers are replaced too,
    // even if the lookup found something, so that the names belong to the new strip.
    if (!strip) {
        strip = &Card(canvas, "ScorePanel", {0.5f, 1.f}, {0.f, -12.f}, {300.f, 56.f});
        home = &Label(*strip, "HomeName", "", {-100.f, 0.f}, {80.f, 40.f}, 22).gameObject();
        away = &Label(*strip, "AwayName", "", {100.f, 0.f}, {80.f, 40.f}, 22).gameObject();
    }
    m.ScorePanel = Ref<GameObject>(strip);
    // If a found strip has no such name object, the manager's field is left as it was.
    if (home) m.Player1FlagName = Ref<eng::Text>(home->GetComponent<eng::Text>());
    if (away) m.Player2FlagName = Ref<eng::Text>(away->GetComponent<eng::Text>());
    // Anchored at the strip's left edge but pivoted on its own right edge, the flag stands outside
    // the strip: 54 wide and 8 away, it covers -62 to -8 from that edge. The second flag mirrors
    // this on the right.
    m.FlagPlyr1 = &Picture(*strip, "FlagPlyr1", {0.f, 0.5f}, {1.f, 0.5f}, {-8.f, 0.f}, {54.f, 36.f});
    m.FlagPlyr2 = &Picture(*strip, "FlagPlyr2", {1.f, 0.5f}, {0.f, 0.5f}, {8.f, 0.f}, {54.f, 36.f});
    GameObject& clockPanel = Card(*strip, "ClockPanel", {0.5f, 0.f}, {0.f, -18.f}, {150.f, 30.f});
    // The card took its bottom edge as pivot from the anchor. Moving the pivot to the top edge
    // makes the clock hang down from the strip: at y -18 and 30 high it covers -18 to -48 below
    // the strip, where a bottom pivot would push it up into the strip.
    clockPanel.GetComponent<eng::RectTransform>()->Pivot({0.5f, 1.f});
    clock.timerLabel = &Label(clockPanel, "TimerText", "00 : 00", {0.f, 0.f}, {150.f, 30.f}, 22, kGold);
}

// The pause panel over everything of the match (its dim layer keeps taps off the pitch), and the
// pause button: the shared pause menu, with "Quit match" (no result, no rewards) as the way back.
// The panel leads to the settings screen and the match's how-to-play card (which also shows by
// itself on the first match). While a panel covers the pitch the stick is put away.
shell::PauseMenu& PauseControls(GameObject& canvas, const Ref<MatchManager>& manager) {
    shell::PauseMenuSetup pauseSetup;
    pauseSetup.mode = "Match";
    pauseSetup.backName = "QuitMatchButton";
    pauseSetup.backLabel = "Quit match";
    pauseSetup.backQuestion = "Quit the match? It counts for nothing.";
    pauseSetup.backScene = MatchManager::kLeaveScene;
    shell::PauseMenu& pause = shell::BuildPauseMenu(eng::CurrentScene(), pauseSetup);
    pause.onPause = [manager] {
        if (manager) manager->PauseGame();
    };
    pause.onResume = [manager] {
        if (manager) manager->ResumeGame();
    };
    pause.onBack = [manager] {
        if (manager) manager->LoadXScene(MatchManager::kLeaveScene);
    };
    pause.keepControls = match::StickAwayWhileCovered();
    shell::AddPauseButton(canvas, pause, {1.f, 1.f}, {-52.f, -48.f}, {72.f, 64.f});
    return pause;
}

void KickOffCard(GameObject& canvas, MatchManager& m, soccer_frontend::KickOffPanel& kickOff) {
    GameObject& card = Card(canvas, "KickOffPanel", kCentre, {0.f, 10.f}, {840.f, 420.f});
    Label(card, "KickOffTitle", "MATCH DAY", {0.f, 165.f}, {600.f, 60.f}, 44, kGold);
    m.KICK_OFF_FlagPlyr1 =
        &Picture(card, "KICK_OFF_FlagPlyr1", kCentre, kCentre, {-240.f, 45.f}, {216.f, 144.f});
    m.KICK_OFF_FlagPlyr2 =
        &Picture(card, "KICK_OFF_FlagPlyr2", kCentre, kCentre, {240.f, 45.f}, {216.f, 144.f});
    m.KICK_OFF_Player1FlagName =
        &Label(card, "KICK_OFF_Player1FlagName", "", {-240.f, -55.f}, {360.f, 40.f}, 28);
    m.KICK_OFF_Player2FlagName =
        &Label(card, "KICK_OFF_Player2FlagName", "", {240.f, -55.f}, {360.f, 40.f}, 28);
    Label(card, "Versus", "VS", {0.f, 45.f}, {120.f, 80.f}, 52, kSoft);
    Ref<soccer_frontend::KickOffPanel> panel(kickOff);
    auto& button = eng::ui::ActionButton(
        card, "KickOffButton", "KICK OFF", kCentre, {0.f, -145.f}, {320.f, 84.f},
        [panel] {
            if (panel) panel->KickOffPressed();
        },
        kButton, 36);
    EnterPresses(button);
    eng::ui::ActionButton(
        card, "MatchDayBackButton", "Back", kCentre, {-350.f, 165.f}, {110.f, 48.f},
        [panel] {
            if (panel) panel->BackPressed();
        },
        Color(0.24f, 0.3f, 0.4f, 1.f), 24);
    kickOff.panel = Ref<GameObject>(card);
}

void StatisticsCard(GameObject& canvas, const Ref<MatchManager>& manager, MatchManager& m) {
    GameObject& card = Card(canvas, "HalfPanel", kCentre, {0.f, -48.f}, {680.f, 500.f});
    m.matchFactsTitle = &Label(card, "MatchFactsTitle", "HALF TIME", {0.f, 218.f}, {300.f, 44.f}, 34, kGold);
    GameObject& bonus =
        Label(card, "LeadBonusNote", "Half-time lead bonus", {-250.f, 218.f}, {170.f, 30.f}, 18, kSoft)
            .gameObject();
    bonus.SetActive(false);
    m.leadBonusNote = Ref<GameObject>(bonus);
    m.matchDurationMF = &Label(card, "matchDurationMF", "45:00", {270.f, 218.f}, {110.f, 40.f}, 24, kSoft);
    m.Player1MFFlagName = &Label(card, "Player1MFFlagName", "", {-220.f, 176.f}, {230.f, 36.f}, 24);
    m.Player2MFFlagName = &Label(card, "Player2MFFlagName", "", {220.f, 176.f}, {230.f, 36.f}, 24);
    for (size_t i = 0; i < kRowNames.size(); ++i) {
        const float y = 136.f - 34.f * static_cast<float>(i);
        const std::string row = std::to_string(i);
        Label(card, "RowName" + row, kRowNames[i], {0.f, y}, {300.f, 32.f}, 22, kSoft);
        m.Plyr1MatchFacts.emplace_back(
            &Label(card, "Plyr1MatchFacts" + row, "0", {-220.f, y}, {120.f, 32.f}, 24));
        m.Plyr2MatchFacts.emplace_back(
            &Label(card, "Plyr2MatchFacts" + row, "0", {220.f, y}, {120.f, 32.f}, 24));
    }
    auto& button = eng::ui::ActionButton(
        card, "ContinueButton", "CONTINUE", kCentre, {0.f, -206.f}, {280.f, 64.f},
        [manager] {
            if (manager) manager->ContinueNext();
        },
        kButton, 30);
    EnterPresses(button);
    m.HalfPanel = Ref<GameObject>(card);
    card.SetActive(false);
}

void ResultBand(GameObject& canvas, MatchManager& m) {
    GameObject& band = Card(canvas, "matchResult", {0.5f, 1.f}, {0.f, -64.f}, {680.f, 104.f});
    Label(band, "FullTimeTitle", "FULL TIME", {0.f, 34.f}, {300.f, 30.f}, 22, kGold);
    m.Player1ResultFlagName = &Label(band, "Player1ResultFlagName", "", {-220.f, -6.f}, {230.f, 40.f}, 26);
    m.Player2ResultFlagName = &Label(band, "Player2ResultFlagName", "", {220.f, -6.f}, {230.f, 40.f}, 26);
    m.Player1GoalsResult = &Label(band, "Player1GoalsResult", "0", {-48.f, -6.f}, {80.f, 56.f}, 46);
    m.Player2GoalsResult = &Label(band, "Player2GoalsResult", "0", {48.f, -6.f}, {80.f, 56.f}, 46);
    Label(band, "ResultDash", "-", {0.f, -6.f}, {24.f, 56.f}, 46);
    m.matchDuration = &Label(band, "matchDuration", "", {0.f, -40.f}, {200.f, 24.f}, 18, kSoft);
    m.matchResult = Ref<GameObject>(band);
    band.SetActive(false);
}

// The card is more transparent than the others, and it stays hidden until it is switched on
// through GoalReactionPanel.
void GoalBanner(GameObject& canvas, MatchManager& m) {
    GameObject& banner = Card(canvas, "GoalReactionPanel", kCentre, {0.f, 60.f}, {900.f, 150.f},
                              Color(0.05f, 0.08f, 0.2f, 0.75f));
    Label(banner, "GoalText", "GOAL!", {0.f, 0.f}, {880.f, 140.f}, 110, kGold);
    m.GoalReactionPanel = Ref<GameObject>(banner);
    banner.SetActive(false);
}

} // namespace

void BuildMatchPanels(eng::Scene& scene, MatchManager& m, soccer_frontend::KickOffPanel& kickOff,
                      soccer::Timer& clock) {
    GameObject& canvas = scene.Spawn("PresentationCanvas");
    canvas.Add<eng::RectTransform>();
    canvas.Add<eng::Canvas>().sortingOrder = 2; // above the match interface, below the banner
    const Ref<MatchManager> manager(m);
    ScoreStrip(scene, canvas, m, clock);
    shell::PauseMenu& pause = PauseControls(canvas, manager);
    KickOffCard(canvas, m, kickOff);
    StatisticsCard(canvas, manager, m);
    pause.blockers = {kickOff.panel, m.HalfPanel};
    ResultBand(canvas, m);
    GoalBanner(canvas, m);
}

} // namespace scenes::presentation
