#include "shell/HowToPlay.h"

#include <cmath>

#include "engine_interface/core/Engine.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"
#include "kits/UprightLayout.h"
#include "shell/PrefsKeys.h"
#include "shell/SettingsScreen.h"
#include "shell/SettingsWidgets.h"

namespace shell {

using namespace widgets;

const std::vector<HowToPlayText>& AllHowToPlay() {
    static const std::vector<HowToPlayText> cards{
        {"Match", "11-A-SIDE MATCH",
         "W A S D or the arrows run. J pass (it also takes your throw-ins and corners), K or Space shoot, "
         "L tackle. Enter kicks off and continues, Esc pauses.",
         "Click KICK OFF. Drag the stick at the bottom left; click PASS, SHOOT and TACKLE at the bottom "
         "right. II at the top right pauses.",
         "Tap KICK OFF. Drag the stick at the bottom left with one thumb; tap PASS, SHOOT and TACKLE with "
         "the other. II pauses.",
         "Run onto a loose ball to take it. A restart of yours waits five seconds for PASS, then is "
         "taken for you. Score more goals than the computer side before the final whistle."},
        {"Menu-cx", "FLICK SOCCER",
         "Esc pauses a match and goes back in the menus; shots are by mouse or touch.",
         "Drag one of your units back and let go to shoot.",
         "Drag a unit back with a finger and lift it to shoot; the longer the pull, the harder the shot.",
         "Flick the ball into the opponent's goal; take turns with the other side: one launch a turn, "
         "before the turn's countdown runs out."},
        {"Race", "RACING",
         "A D or arrows steer, W gas, S brake/reverse, Space handbrake, Left Shift nitro, R reset, T "
         "rewind, Esc pause.",
         "Drag the stick at the bottom left to steer; hold GAS or BRAKE at the bottom right; click REWIND.",
         "Left thumb on the stick to steer, right thumb on GAS or BRAKE; tap REWIND after a crash, II "
         "pauses.",
         "Press GO on the grid (or W / GAS), go when the three red lights give way to GO, race five computer "
         "cars over three laps (LAPS on the "
         "grid) dodging the orange barrels; your place shows as 2nd / 6."},
        {"Course", "COURSE",
         "A D or arrows steer. The car starts at full throttle: W toggles it, S the brake; hold Left Shift "
         "for nitro.",
         "Drag the stick at the bottom left to steer; click GAS or BRAKE to toggle them; hold NITRO.",
         "Left thumb on the stick to steer; right thumb taps GAS or BRAKE and holds NITRO; II pauses.",
         "Drive through the yellow way-points and over the ramp to the white finish; water and the orange "
         "walls send you back."},
        {"FreePlay", "FREE PLAY",
         "W S walk, A D turn, Shift runs, Q E side-step, Space jumps; K aims, J fires, R reloads, 0-3 "
         "weapons; F gets in or out; Esc pauses.",
         "Click the on-screen buttons: FIRE, AIM, JUMP, the weapons and GET IN / OUT; the right button aims.",
         "The stick at the bottom left walks and turns; tap FIRE, AIM, JUMP and RUN at the bottom right and "
         "GET IN / OUT at the top right.",
         "Roam the town: drive, fly the helicopter, shop and shoot at the range; the glowing rings open the "
         "mini-games. Stars bring the police."},
        {"Harbour", "HARBOUR", "W ahead, S astern, A and D steer. R switches calm and rough sea. Esc pauses.",
         "Click and hold the on-screen keys: < and > steer, W and S throttle.",
         "Hold < or > at the bottom left to steer and W or S at the bottom right for the throttle.",
         "Race the timed course: go through the yellow gates in order (the arrow over the boat points to the "
         "next one) and beat your best lap; try it on a rough sea."},
    };
    return cards;
}

namespace {
std::vector<const HowToPlayText*>& RegisteredCards() {
    static std::vector<const HowToPlayText*> cards;
    return cards;
}
} // namespace

const HowToPlayText* HowToPlayFor(const std::string& mode) {
    for (const HowToPlayText& c : AllHowToPlay())
        if (c.mode == mode) return &c;
    for (const HowToPlayText* c : RegisteredCards())
        if (c->mode == mode) return c;
    return nullptr;
}

void RegisterHowToPlay(const HowToPlayText& card) {
    if (!HowToPlayFor(card.mode)) RegisteredCards().push_back(&card);
}

namespace {

// The settings screens and cards of the current engine's scene, as they were created; entries whose
// object is gone read as empty and are dropped on the next look.
class Overlays : public eng::EngineSystem {
public:
    std::vector<eng::Ref<SettingsScreen>> screens;
    std::vector<eng::Ref<HowToPlayCard>> cards;

    // Prunes and checks in one pass. The predicate returns true to erase a dead entry and false to
    // keep a live one, noting on the way whether it is open. It does not stop at the first open
    // entry, so dead ones further on are dropped too.
    template <class T> static bool AnyOpen(std::vector<eng::Ref<T>>& list) {
        bool open = false;
        std::erase_if(list, [&open](const eng::Ref<T>& r) {
            if (!r) return true;
            // isOpen reads only the panel's own active flag, so the component must also be active
            // and enabled to count as open.
            if (r->isActiveAndEnabled() && r->isOpen()) open = true;
            return false;
        });
        return open;
    }
};

// The system is created the first time it is asked for and belongs to the current engine. Without
// an engine the result is null, which each caller has to test.
Overlays* CurrentOverlays() {
    return eng::Engine::HasCurrent() ? &eng::Engine::Current().GetOrAddSystem<Overlays>() : nullptr;
}

} // namespace

void RegisterSettingsScreen(SettingsScreen& screen) {
    if (Overlays* o = CurrentOverlays()) o->screens.emplace_back(screen);
}

bool SettingsOrHelpOpen() {
    Overlays* o = CurrentOverlays();
    if (!o) return false;
    // Both lists are looked at before the results are combined; a direct || would leave the cards
    // unpruned whenever a settings screen is open.
    const bool screen = Overlays::AnyOpen(o->screens);
    const bool card = Overlays::AnyOpen(o->cards);
    return screen || card;
}

bool HowToPlayOpen() {
    Overlays* o = CurrentOverlays();
    return o && Overlays::AnyOpen(o->cards);
}

// Uses neither mode nor panel, because BuildHowToPlayCard sets those only after Add has returned.
// A card listed without a panel simply reads as closed.
void HowToPlayCard::Awake() {
    if (Overlays* o = CurrentOverlays()) o->cards.emplace_back(*this);
}

void HowToPlayCard::Start() {
    if (!showOnFirstStart || mode.empty()) return;
    // The first-start card is for a player at a window; a headless run (a test, a simulation) plays
    // on without it, and the card still shows at the first windowed start.
    if (eng::Engine::Current().settings().headless) return;
    // For "Harbour" the key is "HowToPlaySeen-Harbour". While it is absent the read gives 0 and
    // the card opens; once Close has stored 1 it stays hidden at later starts.
    if (eng::PlayerPrefs::GetInt(prefs::HowToPlaySeenKey(mode), prefs::kHowToPlaySeenAbsent) == 0) Open();
}

// Opening does not store the seen mark, so a run that ends with the card still up shows it again
// at the next start.
void HowToPlayCard::Open() {
    if (panel) panel->SetActive(true);
}

void HowToPlayCard::Close() {
    // A card that is already hidden returns here, so onClose runs once per opening even if the
    // button and Escape both ask to close it.
    if (!panel || !panel->activeSelf()) return;
    // The panel is hidden before the callback runs, so code called from onClose already sees
    // isOpen() as false.
    panel->SetActive(false);
    // Every real close stores the mark, also when the card was opened from the pause panel.
    eng::PlayerPrefs::SetInt(prefs::HowToPlaySeenKey(mode), 1);
    if (onClose) onClose();
}

void HowToPlayCard::Update() {
    if (isOpen() && eng::Input::GetKeyDown(eng::KeyCode::Escape)) Close();
}

HowToPlayCard* BuildHowToPlayCard(eng::Scene& scene, const std::string& mode) {
    const HowToPlayText* text = HowToPlayFor(mode);
    return text ? BuildHowToPlayCard(scene, *text) : nullptr;
}

HowToPlayCard* BuildHowToPlayCard(eng::Scene& scene, const HowToPlayText& text) {
    const std::string& mode = text.mode;
    eng::GameObject& root = scene.Spawn("HowToPlayCanvas");
    root.Add<eng::RectTransform>();
    auto& canvas = root.Add<eng::Canvas>();
    canvas.sortingOrder = 601; // as the settings screen
    // Held upright the card is one column: each heading over its text, in a 500-wide reference.
    auto& upright = root.Add<kits::UprightLayout>();
    upright.uprightReference = {500.f, 1000.f};
    upright.canvases.emplace_back(canvas);
    auto& card = root.Add<HowToPlayCard>();
    card.mode = mode;
    eng::Ref<HowToPlayCard> self(card);

    eng::GameObject& panel = root.Child("HowToPlayPanel");
    Place(panel, kCentre, {0.f, 0.f}, {820.f, 560.f});
    panel.Add<eng::Image>().color = kPanel;
    card.panel = eng::Ref<eng::GameObject>(panel);
    Label(panel, "HowToPlayTitle", "HOW TO PLAY: " + text.title, {0.f, 235.f}, {760.f, 56.f}, 36,
          eng::TextAnchor::MiddleCenter, kAccent);
    struct Section {
        const char* name;
        const char* heading;
        const std::string* body;
    };
    const Section sections[] = {{"Keyboard", "Keyboard", &text.keyboard},
                                {"Mouse", "Mouse", &text.mouse},
                                {"Touch", "Touch", &text.touch},
                                {"Goal", "Goal", &text.goal}};
    // Upright: the lines a text takes 460 wide (about 40 characters of 23 px a line, 29 px apart).
    constexpr float kUprightWidth = 460.f, kLine = 29.f;
    auto uprightHeight = [&](const std::string& body) {
        return kLine * std::ceil(static_cast<float>(body.size() + 4) / 40.f);
    };
    float uprightTotal = 56.f + 90.f; // the title and the button
    for (const Section& s : sections)
        uprightTotal += 34.f + uprightHeight(*s.body) + 8.f;
    const float uprightTop = uprightTotal / 2.f;
    float y = 150.f, uy = uprightTop - 56.f;
    for (const Section& s : sections) {
        auto& heading = Label(panel, std::string("HowToPlay") + s.name + "Heading", s.heading, {-290.f, y},
                              {160.f, 80.f}, 26, eng::TextAnchor::UpperLeft, kAccent);
        auto& body = Label(panel, std::string("HowToPlay") + s.name + "Text", *s.body, {85.f, y},
                           {580.f, 80.f}, 23, eng::TextAnchor::UpperLeft);
        const float h = uprightHeight(*s.body);
        upright.Add(*heading.GetComponent<eng::RectTransform>(),
                    {kCentre, {0.f, uy - 17.f}, {kUprightWidth, 34.f}, kCentre});
        upright.Add(*body.GetComponent<eng::RectTransform>(),
                    {kCentre, {0.f, uy - 34.f - h / 2.f}, {kUprightWidth, h}, kCentre});
        y -= 95.f;
        uy -= 34.f + h + 8.f;
    }
    auto& gotIt = MakeButton(panel, "CloseHowToPlayButton", "Got it", kCentre, {0.f, -235.f}, {300.f, 60.f},
                             kButtonDim);
    gotIt.AddListener([self] {
        if (self) self->Close();
    });
    upright.Add(*gotIt.GetComponent<eng::RectTransform>(),
                {kCentre, {0.f, uy - 47.f}, {300.f, 84.f}, kCentre});
    upright.Add(*panel.GetComponent<eng::RectTransform>(),
                {kCentre, {0.f, 0.f}, {490.f, uprightTotal + 20.f}, kCentre});
    if (auto* title = panel.transform().Find("HowToPlayTitle"))
        upright.Add(*title->gameObject().GetComponent<eng::RectTransform>(),
                    {kCentre, {0.f, uprightTop - 28.f}, {kUprightWidth, 56.f}, kCentre, 28});
    panel.SetActive(false);
    return &card;
}

// Works on the current scene. Each call builds a card of its own, while the settings screen is
// shared, and its onClose is replaced, so the pause panel of the latest call is the one that comes
// back.
void AddSettingsAndHelp(eng::GameObject& pausePanel, const std::string& mode, eng::Vector2 at) {
    eng::Scene& scene = eng::CurrentScene();
    SettingsScreen* settings = scene.FindObjectOfType<SettingsScreen>(true);
    if (!settings) settings = &BuildSettingsScreen(scene);
    HowToPlayCard* card = BuildHowToPlayCard(scene, mode);
    // The listeners keep copies of this reference and test it, since they may run after the pause
    // panel is gone.
    eng::Ref<eng::GameObject> pause(pausePanel);
    auto showPause = [pause] {
        if (pause) pause->SetActive(true);
    };
    settings->onClose = showPause;
    eng::Ref<SettingsScreen> settingsRef(*settings);
    const bool withCard = card != nullptr;
    // Two buttons of width 280 at -160 and +160 leave a gap of 40 between them. Without a card the
    // single Settings button sits in the middle.
    const float x = withCard ? -160.f : 0.f;
    MakeButton(pausePanel, "SettingsButton", "Settings", kCentre, {at.x + x, at.y}, {280.f, 64.f})
        .AddListener([settingsRef, pause] {
            // Tested before the pause panel is hidden; otherwise a missing screen would leave the
            // player with neither panel and no close callback to bring one back.
            if (!settingsRef) return;
            if (pause) pause->SetActive(false);
            settingsRef->Open();
        });
    if (!card) return;
    // Closing the card shows the pause panel only when the card was opened from it.
    eng::Ref<HowToPlayCard> cardRef(*card);
    MakeButton(pausePanel, "HowToPlayButton", "How to play", kCentre, {at.x + 160.f, at.y}, {280.f, 64.f})
        .AddListener([cardRef, pause, showPause] {
            if (!cardRef) return;
            if (pause) pause->SetActive(false);
            // Set on the click and not when the card is built, so onClose is still empty when
            // Start opens the card, and closing it then does not bring up the pause panel at the
            // start of play.
            cardRef->onClose = showPause;
            cardRef->Open();
        });
}

} // namespace shell
