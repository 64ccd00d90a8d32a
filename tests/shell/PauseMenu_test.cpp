// The shared pause menu on a small scene: the back key and the II button pause the engine (game
// play stops, the panel and the settings screen keep running), a blocker panel keeps the pause
// away, Escape that closes the settings screen does not resume, a mode's extra button ends the
// pause before it acts, and the way back leaves for its scene unpaused.
#include <gtest/gtest.h>

#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"
#include "engine_interface/ui/WidgetBuild.h"
#include "shell/PauseMenu.h"
#include "shell/PrefsKeys.h"
#include "shell/SettingsScreen.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using testing_support::SceneFixture;

namespace {

class Ticker : public Component {
public:
    int frames = 0;
    void Update() override { ++frames; }
};

void PressKey(SceneFixture& f, KeyCode key) {
    f.input().KeyEvent(key, true);
    f.Step();
    f.input().KeyEvent(key, false);
    f.Step();
}

void Click(const char* name) {
    GameObject* o = Find(name);
    ASSERT_TRUE(o && o->activeInHierarchy()) << name;
    o->GetComponent<Button>()->Click();
}

struct Mode {
    Ticker* play = nullptr;
    shell::PauseMenu* pause = nullptr;
    GameObject* blocker = nullptr;
    int restarts = 0;
    bool covered = false;
};

void BuildMode(Scene& s, Mode& m) {
    m.play = &s.Spawn("play").Add<Ticker>();
    GameObject& hud = s.Spawn("Hud");
    hud.Add<RectTransform>();
    hud.Add<Canvas>();
    m.blocker = &hud.Child("KickOffPanel");
    m.blocker->SetActive(false);
    shell::PauseMenuSetup pauseSetup;
    pauseSetup.mode = "Match";
    pauseSetup.backLabel = "Back to the hub";
    pauseSetup.backScene = "Hub";
    pauseSetup.extras = {{"RestartButton", "Restart", [&m] { ++m.restarts; }}};
    m.pause = &shell::BuildPauseMenu(s, pauseSetup);
    m.pause->blockers = {Ref<GameObject>(m.blocker)};
    m.pause->keepControls = [&m](bool covered) { m.covered = covered; };
    shell::AddPauseButton(hud, *m.pause, {1.f, 1.f}, {-52.f, -48.f}, {72.f, 64.f});
}

} // namespace

TEST(PauseMenu, PausesTheEngineAndLeadsBackRestartsOrResumes) {
    SceneFixture f;
    PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Match"), 1); // no first-start card
    Mode m;
    f.engine().RegisterScene("Hub", [](Scene& s) { s.Spawn("hub"); });
    f.Load("Mode", [&m](Scene& s) { BuildMode(s, m); });
    f.Step();

    // The back key pauses: play stands still, the panel shows, the mode's controls go away.
    PressKey(f, KeyCode::Escape);
    ASSERT_TRUE(m.pause->paused());
    EXPECT_TRUE(Time::paused());
    EXPECT_TRUE(CurrentScene().FindIncludingInactive("PausePanel")->activeSelf());
    EXPECT_FALSE(CurrentScene().FindIncludingInactive("PauseButton")->activeSelf());
    EXPECT_TRUE(m.covered);
    const int frames = m.play->frames;
    f.Step(10);
    EXPECT_EQ(m.play->frames, frames);

    // Settings over the pause: its Escape closes it, the pause stays; the next one resumes.
    Click("SettingsButton");
    f.Step();
    auto* settings = FindObjectOfType<shell::SettingsScreen>(true);
    ASSERT_TRUE(settings && settings->isOpen());
    PressKey(f, KeyCode::Escape);
    EXPECT_FALSE(settings->isOpen());
    EXPECT_TRUE(CurrentScene().FindIncludingInactive("PausePanel")->activeSelf());
    EXPECT_TRUE(Time::paused());
    PressKey(f, KeyCode::Escape);
    EXPECT_FALSE(Time::paused());
    EXPECT_FALSE(m.covered);
    EXPECT_GT(m.play->frames, frames);

    // No pause while a blocker panel is up.
    m.blocker->SetActive(true);
    PressKey(f, KeyCode::Escape);
    EXPECT_FALSE(Time::paused());
    m.blocker->SetActive(false);
    f.Step(); // the II button is back
    f.Step(); // the II button is back

    // The mode's own button runs on a running game; the way back leaves unpaused.
    Click("PauseButton");
    ASSERT_TRUE(Time::paused());
    Click("RestartButton");
    EXPECT_EQ(m.restarts, 1);
    EXPECT_FALSE(Time::paused());
    EXPECT_FALSE(CurrentScene().FindIncludingInactive("PausePanel")->activeSelf());
    f.Step();
    Click("PauseButton");
    EXPECT_EQ(
        ui::ButtonText(*CurrentScene().FindIncludingInactive("MenuButton")->GetComponent<Button>())->text,
        "Back to the hub");
    Click("MenuButton");
    EXPECT_FALSE(Time::paused());
    f.Step();
    EXPECT_EQ(f.engine().ActiveSceneName(), "Hub");
}
