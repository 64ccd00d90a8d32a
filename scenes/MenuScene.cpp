// The main menu, where the game starts: the game manager with the profile panel and user name,
// the achievements panel, one button per installed game mode, the store links, an about card
// (the splash canvas), quitting, and the house banner. Laid out for 1280x720 reference pixels, and
// for a phone held upright in MenuSceneUpright.cpp.
#include <cstdio>
#include <string>
#include <vector>

#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/render/Light.h"
#include "engine_interface/render/Renderer.h"
#include "engine_interface/ui/Ui.h"
#include "kits/AdsManager.h"
#include "scenes/MenuScene.h"
#include "scenes/Scenes.h"
#include "scenes/WidgetBuild.h"
#include "shell/AcheivementsManager.h"
#include "shell/BrivoGameManager.h"
#include "shell/DemoScript.h"
#include "shell/PrefsKeys.h"
#include "shell/SettingsScreen.h"

namespace scenes {
namespace {

using namespace eng;
using shell::BrivoGameManager;

// A game mode's entry in the menu. A row shows a button only once its scene is registered, so a
// mode's button appears with the mode; each mode adds its row here.
struct MenuMode {
    // Names the button object, and with "Text" appended its label child, which BuildModes looks up
    // by that name.
    const char* objectName;
    const char* label;
    // Checked against the registered scenes to decide whether the row is shown, then given to the
    // button's fade script as its target.
    const char* scene;
};
const std::vector<MenuMode>& MenuModes() {
    static const std::vector<MenuMode> modes{
        {"MatchButton", "11-a-side match", "SoccerMenu"},
        {"FlickSoccerButton", "Flick soccer", "Menu-cx"},
        {"RacingButton", "Racing", "Race"},
        {"CourseButton", "Course", "Course"},
        {"FreePlayButton", "Free play", "FreePlay"},
        {"HarbourButton", "Harbour", "Harbour"},
        {"MiniGamesButton", "Mini-games", "MiniGames"},
    };
    return modes;
}

const Color kBackground{0.04f, 0.06f, 0.12f, 0.55f}; // lets the 3D backdrop show through
const Color kPanel{1.f, 1.f, 1.f, 0.08f};
const Color kButton{0.16f, 0.42f, 0.78f, 1.f};
const Color kButtonDim{0.24f, 0.28f, 0.36f, 1.f};
const Color kAccent{1.f, 0.82f, 0.25f, 1.f};

// Anchors are fractions of the parent with y growing upwards, so an offset from a top anchor is
// negative to go down.
const Vector2 kTopLeft{0.f, 1.f};
const Vector2 kTopCentre{0.5f, 1.f};

// A rectangle placed by its top-left corner (or `pivot`) relative to `anchor` of the parent.
using widgets::Place;

// The anchor doubles as the pivot, so pos is the distance between matching corners. With anchor
// (1, 1) and pos (-40, -160), the panel's right edge lies 40 pixels inside the parent's right edge
// and its top 160 pixels below the parent's top.
GameObject& Panel(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                  Color color = kPanel) {
    return widgets::PlainImage(parent, name, anchor, anchor, pos, size, color).gameObject();
}

// As with Panel, the anchor is also the pivot. The default measures from the parent's top left
// corner; headers pass kTopCentre, which centres the text box on the parent at x = 0.
Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vector2 pos, Vector2 size,
            int fontSize = 26, TextAnchor alignment = TextAnchor::MiddleLeft, Vector2 anchor = kTopLeft) {
    return widgets::PlainText(parent, name, text, anchor, anchor, pos, size, fontSize, Color::White(),
                              alignment);
}

// The hub's buttons: the shared button, placed by its centre, with 28 px labels.
Button& MakeButton(GameObject& parent, const std::string& name, const std::string& label, Vector2 anchor,
                   Vector2 pos, Vector2 size, Color color = kButton) {
    return eng::ui::ActionButton(parent, name, label, anchor, pos, size, nullptr, color, 28);
}

// The sorting order decides which canvas lies on top: the menu uses 0 and the splash 10, so the
// splash covers the menu.
GameObject& MakeCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject& o = scene.Spawn(name);
    o.Add<RectTransform>();
    o.Add<Canvas>().sortingOrder = sortingOrder;
    return o;
}

std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // The escape takes six characters and the terminator one, so eight bytes are enough.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Turns the backdrop's showcase slowly about the vertical axis.
class MenuShowcaseSpin : public Component {
public:
    // At 12 degrees per second a full turn takes 30 seconds, whatever the frame rate, since Update
    // scales the step by the frame's time.
    float degreesPerSecond = 12.f;
    void Update() override { transform().Rotate(vec::up, degreesPerSecond * Time::deltaTime()); }
};

// A small 3D backdrop behind the menu: a pitch with a ball, a goal and a car turning slowly.
void BuildBackdrop(Scene& scene) {
    // The camera and the sun stand outside the showcase object, so they keep still while it turns.
    auto& camera = scene.Spawn("Main Camera").Tag("MainCamera").At({0.f, 3.2f, -9.f});
    camera.transform().LookAt(Vector3(0.f, 0.6f, 0.f));
    camera.Add<Camera>().backgroundColor = Color(0.05f, 0.07f, 0.13f, 1.f);
    scene.Spawn("Sun").Rot({50.f, -30.f, 0.f}).Add<Light>().intensity = 1.1f;
    RenderSettings::ambientLight = Color(0.35f, 0.38f, 0.45f, 1.f);

    // Everything that turns is a child of this one object, so a single spin component moves it all
    // together.
    auto& showcase = scene.Spawn("Showcase");
    showcase.Add<MenuShowcaseSpin>();
    showcase.Child("Pitch")
        .Scale({1.2f, 1.f, 0.8f})
        .Add<MeshRenderer>(PrimitiveType::Plane, Color(0.16f, 0.5f, 0.2f));
    showcase.Child("MenuBall", {0.f, 0.5f, 0.f}).Add<MeshRenderer>(PrimitiveType::Sphere, Color::White());
    const Color post{0.92f, 0.92f, 0.92f};
    showcase.Child("PostLeft", {-1.8f, 1.f, 3.f})
        .Scale({0.15f, 0.5f, 0.15f})
        .Add<MeshRenderer>(PrimitiveType::Cylinder, post);
    showcase.Child("PostRight", {1.8f, 1.f, 3.f})
        .Scale({0.15f, 0.5f, 0.15f})
        .Add<MeshRenderer>(PrimitiveType::Cylinder, post);
    // The posts stand 3.6 apart between centres; adding one post thickness of 0.15 gives 3.75, so
    // the bar ends flush with their outer sides.
    showcase.Child("Crossbar", {0.f, 2.f, 3.f})
        .Scale({3.75f, 0.15f, 0.15f})
        .Add<MeshRenderer>(PrimitiveType::Box, post);
    auto& car = showcase.Child("MenuCar", {-3.f, 0.35f, -1.5f}).LocalRot({0.f, 35.f, 0.f});
    car.Scale({1.f, 0.5f, 2.1f}).Add<MeshRenderer>(PrimitiveType::Box, Color(0.85f, 0.15f, 0.12f));
    // The cabin inherits the car body's scale, so its numbers are fractions of the body: a length
    // of 0.5 comes out as 0.5 * 2.1 = 1.05.
    car.Child("Cabin", {0.f, 0.8f, -0.1f})
        .Scale({0.8f, 0.8f, 0.5f})
        .Add<MeshRenderer>(PrimitiveType::Box, Color(0.2f, 0.22f, 0.28f));
}

// Puts the profile the store holds, and the panel's texts, into the headless summary line.
class MenuReporter : public Component {
public:
    // Copies of the manager's text handles, set by BuildMenu; one that no longer points to a text
    // is reported as an empty string.
    Ref<Text> points, wins, moneyText;

    // Builds the profile as a JSON object by hand. Keys that the store does not hold are left out
    // rather than written as zero. Strings are quoted and escaped, and every other type is read as
    // an integer.
    void OnApplicationQuit() override {
        std::string profile = "{";
        for (const char* key : shell::prefs::kProfileKeyNames) {
            auto type = PlayerPrefs::Store().TypeOf(key);
            if (!type) continue;
            // A size above 1 means that a pair already follows the opening brace. Testing the text
            // instead of the loop position keeps the commas right when the first keys are missing.
            if (profile.size() > 1) profile += ",";
            profile += JsonString(key) + ":";
            if (*type == PrefsType::String)
                profile += JsonString(PlayerPrefs::GetString(key));
            else
                profile += std::to_string(PlayerPrefs::GetInt(key));
        }
        profile += "}";
        auto& report = Engine::Current().report();
        // The profile goes in as it is, being a JSON object already, while the three texts below
        // have to be quoted first.
        report["profile"] = profile;
        report["xp_text"] = JsonString(points ? points->text : "");
        report["wins_text"] = JsonString(wins ? wins->text : "");
        report["money_text"] = JsonString(moneyText ? moneyText->text : "");
    }
};

void BuildSplash(Scene& scene, BrivoGameManager& manager) {
    GameObject& splash = MakeCanvas(scene, "CanvasSplash", 10);
    GameObject& cover = splash.Child("SplashBackground");
    cover.Add<RectTransform>().Stretch();
    cover.Add<Image>().color = Color(0.03f, 0.04f, 0.08f, 0.97f); // also keeps taps off the menu
    Label(splash, "SplashTitle", "POCKET ARENA", {0.f, -200.f}, {900.f, 100.f}, 72, TextAnchor::MiddleCenter,
          kTopCentre)
        .color = kAccent;
    Label(splash, "SplashText",
          "Soccer, flick soccer, racing, an open world and boats.\nOne profile for every game.\n"
          "Made by the Pocket Arena studio.",
          {0.f, -330.f}, {900.f, 140.f}, 28, TextAnchor::MiddleCenter, kTopCentre);
    // The handler runs long after this function has returned, so it holds a Ref by value and tests
    // it before use instead of capturing the local reference.
    Ref<GameObject> self(splash);
    MakeButton(splash, "SplashBackButton", "Back", {0.5f, 0.f}, {0.f, 150.f}, {240.f, 60.f})
        .AddListener([self] {
            if (!self) return;
            self->SetActive(false);
        });
    // The splash starts hidden. The manager receives its handle here, and the About button goes
    // through the manager rather than holding the splash itself.
    splash.SetActive(false);
    manager.canvasSplash = Ref<GameObject>(splash);
}

// Returns the achievements button, whose panel is built after it (on a phone held upright the
// panel opens over the profile, so it comes later in drawing and in taking taps).
Button& BuildProfilePanel(GameObject& canvas, BrivoGameManager& manager) {
    GameObject& panel = Panel(canvas, "ProfilePanel", kTopLeft, {40.f, -160.f}, {400.f, 390.f});
    Label(panel, "ProfileHeader", "PROFILE", {0.f, -16.f}, {360.f, 40.f}, 30, TextAnchor::MiddleCenter,
          kTopCentre)
        .color = kAccent;
    Label(panel, "UserNameLabel", "Name", {20.f, -62.f}, {110.f, 40.f});
    manager.userName = Ref<Text>(Label(panel, "UserNameText", "", {130.f, -62.f}, {250.f, 40.f}));

    GameObject& field = panel.Child("UserNameInputField");
    Place(field, kTopLeft, kTopLeft, {20.f, -108.f}, {250.f, 48.f});
    field.Add<Image>().color = Color(1.f, 1.f, 1.f, 0.9f);
    InputField& input = field.Add<InputField>();
    input.characterLimit = 16;
    input.text = shell::prefs::Get(shell::prefs::kPlayerUserName); // Save then keeps the name
    manager.userNameInputField = Ref<InputField>(input);

    Ref<BrivoGameManager> gm(manager);
    MakeButton(panel, "SaveNameButton", "Save", kTopLeft, {330.f, -132.f}, {100.f, 48.f}).AddListener([gm] {
        if (!gm) return;
        gm->saveUserName();
    });

    Label(panel, "PointsLabel", "Experience", {20.f, -176.f}, {200.f, 40.f});
    Label(panel, "WinsLabel", "Wins", {20.f, -220.f}, {200.f, 40.f});
    Label(panel, "MoneyLabel", "Money", {20.f, -264.f}, {200.f, 40.f});
    manager.PointsTxt =
        Ref<Text>(Label(panel, "PointsTxt", "", {220.f, -176.f}, {160.f, 40.f}, 28, TextAnchor::MiddleRight));
    manager.WinsTxt =
        Ref<Text>(Label(panel, "WinsTxt", "", {220.f, -220.f}, {160.f, 40.f}, 28, TextAnchor::MiddleRight));
    manager.moneyTxt =
        Ref<Text>(Label(panel, "moneyTxt", "", {220.f, -264.f}, {160.f, 40.f}, 28, TextAnchor::MiddleRight));

    return MakeButton(panel, "AchievementsButton", "Achievements", kTopLeft, {200.f, -345.f}, {360.f, 56.f});
}

GameObject& BuildAchievementsPanel(GameObject& canvas) {
    GameObject& panel = Panel(canvas, "AchievementsPanel", {1.f, 1.f}, {-40.f, -160.f}, {400.f, 390.f},
                              Color(0.08f, 0.1f, 0.18f, 0.97f)); // upright it covers the profile
    auto& manager = panel.Add<shell::AcheivementsManager>();
    Label(panel, "AchievementsHeader", "ACHIEVEMENTS", {0.f, -16.f}, {360.f, 40.f}, 30,
          TextAnchor::MiddleCenter, kTopCentre)
        .color = kAccent;
    struct Row {
        const char* label;
        const char* name;
        Ref<Text> shell::AcheivementsManager::*text;
    };
    const Row rows[] = {
        {"Money spent", "moneySpent", &shell::AcheivementsManager::moneySpent},
        // Only what the modes count: the 11-a-side wins ("wins") and the mini-game rounds won.
        {"Matches won", "fightWon", &shell::AcheivementsManager::fightWon},
        {"Mini-games won", "miniGameWins", &shell::AcheivementsManager::miniGameWins},
    };
    float y = -70.f;
    for (const Row& row : rows) {
        Label(panel, std::string(row.name) + "Label", row.label, {20.f, y}, {220.f, 40.f});
        manager.*row.text =
            Ref<Text>(Label(panel, row.name, "-", {240.f, y}, {140.f, 40.f}, 26, TextAnchor::MiddleRight));
        y -= 45.f;
    }
    Ref<GameObject> self(panel);
    MakeButton(panel, "CloseAchievementsButton", "Close", kTopLeft, {200.f, -345.f}, {360.f, 56.f},
               kButtonDim)
        .AddListener([self] {
            if (!self) return;
            self->SetActive(false);
        });
    panel.SetActive(false); // opened from the profile panel; its rows fill when it first shows
    return panel;
}

// Works in two passes: it first collects the modes whose scenes are registered, then places them.
// The grid needs the total before the first button can be placed, because the count decides the
// layout.
void BuildModes(GameObject& canvas) {
    GameObject& panel = Panel(canvas, "ModesPanel", kTopCentre, {0.f, -160.f}, {380.f, 390.f});
    Label(panel, "ModesHeader", "PLAY", {0.f, -16.f}, {340.f, 40.f}, 30, TextAnchor::MiddleCenter, kTopCentre)
        .color = kAccent;
    std::vector<const MenuMode*> installed;
    for (const MenuMode& mode : MenuModes())
        if (Engine::Current().HasScene(mode.scene)) installed.push_back(&mode);
    // Up to four rows in one column below the header; more modes take a second column.
    constexpr int kRows = 4;
    // The header ends at -16 - 40 = -56, so shifting the grid to -68 leaves 12 pixels, the same as
    // the gap between cells.
    constexpr float kTop = -68.f;
    const int count = static_cast<int>(installed.size());
    int shown = 0;
    for (const MenuMode* modePtr : installed) {
        const MenuMode& mode = *modePtr;
        const widgets::GridCell cell = widgets::GridCellOf(shown, count, kRows, 340.f, 64.f, {12.f, 12.f});
        Button& button = MakeButton(panel, mode.objectName, mode.label, kTopCentre,
                                    {cell.pos.x, kTop + cell.pos.y}, cell.size);
        // A second column leaves less width for a label, so the text drops from 28 to 24. With all
        // six modes installed this applies to every button, not just the ones in the second
        // column.
        if (count > kRows)
            if (Transform* label = button.transform().Find(std::string(mode.objectName) + "Text"))
                if (auto* t = label->gameObject().GetComponent<Text>()) t->fontSize = 24;
        // The fade script sits on the button it serves and carries that button's own target scene,
        // so the click handler only has to start it.
        auto& fade = button.gameObject().Add<shell::DemoScript>();
        fade.scene = mode.scene;
        fade.loadToColor = Color::Black();
        Ref<shell::DemoScript> go(fade);
        button.AddListener([go] {
            if (!go) return;
            go->GoFade();
        });
        // Serves as the next grid index and, after the loop, tells whether any mode was installed
        // at all.
        ++shown;
    }
    if (shown == 0)
        Label(panel, "NoModesText", "The game modes arrive\nwith the next updates.", {0.f, -180.f},
              {340.f, 100.f}, 24, TextAnchor::MiddleCenter, kTopCentre);
}

// The four buttons are 240 wide with centres 260 apart, which leaves 20-pixel gaps. The row runs
// from -510 to 510 and so fits the 1280-pixel reference width. Three handlers go through the
// manager and test its handle first; Quit needs no object.
void BuildBottomBar(GameObject& canvas, BrivoGameManager& manager) {
    Ref<BrivoGameManager> gm(manager);
    const Vector2 bottom{0.5f, 0.f};
    const Vector2 size{240.f, 56.f};
    MakeButton(canvas, "RateUsButton", "Rate us", bottom, {-390.f, 130.f}, size).AddListener([gm] {
        if (!gm) return;
        gm->RateUs();
    });
    MakeButton(canvas, "MoreGamesButton", "More games", bottom, {-130.f, 130.f}, size).AddListener([gm] {
        if (!gm) return;
        gm->openUrl(0);
    });
    MakeButton(canvas, "AboutButton", "About", bottom, {130.f, 130.f}, size).AddListener([gm] {
        if (!gm) return;
        gm->splashOrMENU();
    });
    MakeButton(canvas, "QuitButton", "Quit", bottom, {390.f, 130.f}, size, kButtonDim).AddListener([] {
        Application::Quit();
    });
    // Shown for a moment under the subtitle when a link cannot be opened.
    Text& message = Label(canvas, "LinkMessage", "", {0.f, -146.f}, {600.f, 24.f}, 20,
                          TextAnchor::MiddleCenter, kTopCentre);
    message.color = kAccent;
    message.gameObject().SetActive(false);
    manager.linkMessage = Ref<Text>(message);
}

} // namespace

void BuildMenu(Scene& scene) {
    BuildBackdrop(scene);
    // The manager sits on a root object of its own: that object survives every later load.
    auto& manager = scene.Spawn("BrivoGameManager").Add<BrivoGameManager>();

    GameObject& canvas = MakeCanvas(scene, "MenuCanvas", 0);
    GameObject& background = canvas.Child("Background");
    background.Add<RectTransform>().Stretch();
    Image& bg = background.Add<Image>();
    bg.color = kBackground;
    bg.raycastTarget = false;
    Label(canvas, "Title", "POCKET ARENA", {0.f, -40.f}, {700.f, 72.f}, 64, TextAnchor::MiddleCenter,
          kTopCentre)
        .color = kAccent;
    Label(canvas, "Subtitle", "Sports and arcade collection", {0.f, -112.f}, {900.f, 40.f}, 26,
          TextAnchor::MiddleCenter, kTopCentre);

    Button& openAchievements = BuildProfilePanel(canvas, manager);
    Ref<GameObject> achievementsPanel(BuildAchievementsPanel(canvas));
    openAchievements.AddListener([achievementsPanel] {
        if (!achievementsPanel) return;
        achievementsPanel->SetActive(true);
        if (auto* a = achievementsPanel->GetComponent<shell::AcheivementsManager>()) a->getAcheivements();
    });
    BuildModes(canvas);
    BuildBottomBar(canvas, manager);
    BuildSplash(scene, manager);

    // The player's settings, from a button in the top right corner.
    Ref<shell::SettingsScreen> settings(shell::BuildSettingsScreen(scene));
    MakeButton(canvas, "SettingsButton", "Settings", {1.f, 1.f}, {-140.f, -50.f}, {220.f, 56.f}, kButtonDim)
        .AddListener([settings] {
            if (!settings) return;
            settings->Open();
        });

    // The back key's question, over everything but the settings screen.
    GameObject& askCanvas = MakeCanvas(scene, "QuitCanvas", 400);
    GameObject& ask = eng::ui::MakePanel(askCanvas, "QuitPanel", {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f},
                                         Color(0.f, 0.f, 0.f, 0.6f), true);
    GameObject& card = eng::ui::MakePanel(ask, "QuitCard", {0.5f, 0.5f}, {0.f, 0.f}, {520.f, 240.f},
                                          Color(0.06f, 0.08f, 0.14f, 0.96f));
    Label(card, "QuitText", "Quit?", {0.f, 60.f}, {480.f, 60.f}, 44, TextAnchor::MiddleCenter, {0.5f, 0.5f})
        .color = kAccent;
    Ref<GameObject> askRef(ask);
    MakeButton(card, "QuitYesButton", "Quit", {0.5f, 0.5f}, {-120.f, -50.f}, {200.f, 64.f}, kButtonDim)
        .AddListener([] { Application::Quit(); });
    MakeButton(card, "QuitNoButton", "Stay", {0.5f, 0.5f}, {120.f, -50.f}, {200.f, 64.f})
        .AddListener([askRef] {
            if (askRef) askRef->SetActive(false);
        });
    ask.SetActive(false);
    manager.quitConfirm = askRef;
    for (const char* close : {"SplashBackButton", "CloseAchievementsButton"})
        if (GameObject* o = scene.FindIncludingInactive(close))
            manager.overlayCloseButtons.emplace_back(o->GetComponent<Button>());

    // The house banner along the bottom edge, shown as the menu opens.
    scene.Spawn(kits::AdsManager::kObjectName).Add<kits::AdsManager>().showBannerOnStart = true;

    AddMenuUprightLayout(scene);

    auto& reporter = scene.Spawn("MenuReporter").Add<MenuReporter>();
    reporter.points = manager.PointsTxt;
    reporter.wins = manager.WinsTxt;
    reporter.moneyText = manager.moneyTxt;
}

} // namespace scenes
