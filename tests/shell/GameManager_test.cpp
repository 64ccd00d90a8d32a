// The game manager: first-start profile after 5 s of game time, the profile panel, pausing,
// user name, immediate commits, and one manager across repeated loads of the menu.
#include <gtest/gtest.h>

#include <string>

#include "engine_interface/prefs/PlayerPrefs.h"
#include "scenes/Scenes.h"
#include "shell/PrefsKeys.h"
#include "tests/shell/ShellTestSupport.h"

using namespace eng;
using shell::BrivoGameManager;
using shell_test::PanelTexts;
using shell_test::SpawnManager;
using testing_support::SceneFixture;
namespace prefs = shell::prefs;

namespace {

void ExpectFirstStartProfile() {
    EXPECT_TRUE(PlayerPrefs::HasKey("PlayerBaseInfo"));
    EXPECT_EQ(PlayerPrefs::GetInt("experience"), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("wins"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("money"), 4000);
    for (const char* key : {"wins", "adsWatched", "RewardGot", "ChosenCar"}) {
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0) << key;
    }
}

} // namespace

TEST(FirstStart, ProfileIsWrittenFiveSecondsOfGameTimeAfterTheFirstFrame) {
    SceneFixture f(0.02f);
    shell_test::ManagerWidgets w;
    f.Build([&](Scene& s) { w = SpawnManager(s); });
    f.StepSeconds(4.96f); // the first frame is at 0.02 s: due at 5.02 s
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerBaseInfo"));
    EXPECT_EQ(PlayerPrefs::Store().Size(), 0u);
    EXPECT_EQ(w.money->text, "0"); // what the store holds (nothing yet), from the first frame
    f.StepSeconds(0.1f);
    ExpectFirstStartProfile();
    EXPECT_EQ(w.points->text, "10XP");
    EXPECT_EQ(w.wins->text, "0");
    EXPECT_EQ(w.money->text, "4000");
    EXPECT_EQ(w.gm->money, 4000);
}

TEST(FirstStart, PausingHoldsTheDefaultsBackUntilResumed) {
    SceneFixture f(0.02f);
    shell_test::ManagerWidgets w;
    f.Build([&](Scene& s) { w = SpawnManager(s); });
    f.StepSeconds(2.f);
    w.gm->PauseGame();
    EXPECT_TRUE(Time::paused());
    f.StepSeconds(20.f);
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerBaseInfo"));
    w.gm->resumeGame();
    EXPECT_FALSE(Time::paused());
    f.StepSeconds(2.9f); // 4.9 s of game time so far
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerBaseInfo"));
    f.StepSeconds(0.2f);
    ExpectFirstStartProfile();
}

TEST(FirstStart, LaterStartsLeaveTheEarnedProfileAlone) {
    SceneFixture f(0.05f);
    PlayerPrefs::SetInt("PlayerBaseInfo", 1);
    PlayerPrefs::SetInt("experience", 70);
    PlayerPrefs::SetInt("wins", 3);
    PlayerPrefs::SetInt("money", 14000);
    PlayerPrefs::SetInt("level", 4);
    shell_test::ManagerWidgets w;
    f.Build([&](Scene& s) { w = SpawnManager(s); });
    f.Step();
    // The stored profile shows from the first frame, not only after the 5 s of the first start.
    EXPECT_EQ(w.points->text, "70XP");
    EXPECT_EQ(w.wins->text, "3");
    EXPECT_EQ(w.money->text, "14000");
    f.StepSeconds(6.f);
    EXPECT_EQ(PlayerPrefs::GetInt("experience"), 70);
    EXPECT_EQ(PlayerPrefs::GetInt("wins"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("money"), 14000);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
    EXPECT_FALSE(PlayerPrefs::HasKey("adsWatched")); // the marker alone stops every default
    EXPECT_EQ(w.points->text, "70XP");
    EXPECT_EQ(w.wins->text, "3");
    EXPECT_EQ(w.money->text, "14000");
}

// A first match played before the menu's first start ran (straight into the match scene, or
// quitting the menu within 5 s) keeps its rewards: the first start fills in only what is absent.
TEST(FirstStart, RewardsEarnedBeforeTheFirstStartAreKept) {
    SceneFixture f(0.05f);
    PlayerPrefs::SetInt("experience", 30);
    PlayerPrefs::SetInt("wins", 1);
    PlayerPrefs::SetInt("money", 9000);
    PlayerPrefs::SetInt("level", 1);
    shell_test::ManagerWidgets w;
    f.Build([&](Scene& s) { w = SpawnManager(s); });
    f.StepSeconds(5.1f);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerBaseInfo"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("experience"), 30);
    EXPECT_EQ(PlayerPrefs::GetInt("wins"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("money"), 9000);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
    for (const char* key : {"adsWatched", "RewardGot", "ChosenCar"})
        EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0) << key;
    EXPECT_EQ(w.money->text, "9000");
}

// Step 3 of the refresh fills the panel only when all three texts exist; otherwise the
// zero-filled money text stays and the other texts are untouched.
struct PanelCase {
    const char* name;
    PanelTexts texts;
    const char* points;
    const char* wins;
    const char* money;
};

class ProfilePanel : public ::testing::TestWithParam<PanelCase> {};

TEST_P(ProfilePanel, ShowsWhatTheSceneOffers) {
    const PanelCase& c = GetParam();
    SceneFixture f(0.05f);
    shell_test::ManagerWidgets w;
    f.Build([&](Scene& s) { w = SpawnManager(s, c.texts); });
    f.StepSeconds(5.1f);
    ExpectFirstStartProfile();
    if (c.points) {
        EXPECT_EQ(w.points->text, c.points);
    }
    if (c.wins) {
        EXPECT_EQ(w.wins->text, c.wins);
    }
    if (c.money) {
        EXPECT_EQ(w.money->text, c.money);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ProfilePanel,
    ::testing::Values(PanelCase{"All", {true, true, true}, "10XP", "0", "4000"},
                      PanelCase{"NoPoints", {false, true, true}, nullptr, "-", "00004000"},
                      PanelCase{"NoWins", {true, false, true}, "-", nullptr, "00004000"},
                      PanelCase{"NoMoney", {true, true, false}, "-", "-", nullptr},
                      PanelCase{"None", {false, false, false}, nullptr, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UserName, SavesTheFieldTextTheEmptyTextIncludedAndShowsIt) {
    SceneFixture f;
    shell_test::ManagerWidgets w;
    f.Build([&](Scene& s) { w = SpawnManager(s); });
    w.field->text = "Zoe";
    w.gm->saveUserName();
    EXPECT_EQ(PlayerPrefs::GetString("PlayerUserName"), "Zoe");
    EXPECT_EQ(w.name->text, "Zoe");

    w.field->text.clear();
    w.gm->saveUserName();
    EXPECT_TRUE(PlayerPrefs::HasKey("PlayerUserName"));
    EXPECT_EQ(PlayerPrefs::GetString("PlayerUserName", "absent"), "");
    EXPECT_EQ(w.name->text, "");

    // Without a field there is no text to store; the stored name stays.
    PlayerPrefs::SetString("PlayerUserName", "Ann");
    w.gm->userNameInputField = nullptr;
    w.gm->saveUserName();
    EXPECT_EQ(PlayerPrefs::GetString("PlayerUserName"), "Ann");
}

// Profile writes reach the file at once, not at the end of the frame: a second store opened on
// the same file right after the call (no frame stepped) reads them.
TEST(ImmediateCommit, ProfileWritesAreOnDiskWhenTheOperationReturns) {
    shell_test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    SceneFixture f;
    PlayerPrefs::Install(PrefsStore::OpenFile(path));
    ASSERT_FALSE(PlayerPrefs::Store().IsReadOnly());
    shell_test::ManagerWidgets w;
    f.Build([&](Scene& s) { w = SpawnManager(s); });
    w.field->text = "Kai";
    w.gm->currentCharacter = 3;

    w.gm->PlayerBaseInfoSaver();
    w.gm->saveUserName();
    w.gm->saveChosenPlayerCharacter();
    EXPECT_FALSE(PlayerPrefs::Store().IsDirty());

    auto reader = PrefsStore::OpenFile(path);
    EXPECT_EQ(reader->GetInt("money"), 4000);
    EXPECT_TRUE(reader->HasKey("PlayerBaseInfo"));
    EXPECT_EQ(reader->GetString("PlayerUserName"), "Kai");
    EXPECT_EQ(reader->GetInt("ChosenPlayerCharacter"), 3);
    reader.reset();
    PlayerPrefs::Install(nullptr);
}

// Entering the menu again: the second load removes the registered manager's component and
// leaves the new manager unregistered but alive; the third registers the newest, with the
// second still alive beside it.
class ManagerAcrossLoads : public ::testing::Test {
protected:
    ManagerAcrossLoads() : f(0.05f) {
        scenes::RegisterAll(f.engine());
        f.engine().RegisterScene("Match", [](Scene& s) { s.Spawn("Pitch"); });
    }

    void Enter(const std::string& scene) {
        f.engine().LoadScene(scene);
        f.Step(); // the load, then the end-of-frame destroys
    }

    std::vector<BrivoGameManager*> Managers() { return f.scene().FindObjectsOfType<BrivoGameManager>(true); }

    SceneFixture f;
};

TEST_F(ManagerAcrossLoads, RegistrationRuleOverRepeatedLoads) {
    Enter("Menu");
    ASSERT_EQ(Managers().size(), 1u);
    Ref<BrivoGameManager> first(Managers()[0]);
    EXPECT_EQ(BrivoGameManager::instance.Get(), first.Get());

    Enter("Match"); // it survives a load into another scene
    ASSERT_EQ(Managers().size(), 1u);
    EXPECT_EQ(BrivoGameManager::instance.Get(), first.Get());
    EXPECT_FALSE(first->moneyTxt); // the menu it was bound to is gone

    Enter("Menu"); // second load
    EXPECT_FALSE(first);
    EXPECT_FALSE(BrivoGameManager::instance);
    ASSERT_EQ(Managers().size(), 1u);
    Ref<BrivoGameManager> second(Managers()[0]);
    EXPECT_TRUE(second->moneyTxt); // bound to the menu on screen

    Enter("Match");
    Enter("Menu"); // third load
    ASSERT_TRUE(second);
    auto managers = Managers();
    ASSERT_EQ(managers.size(), 2u);
    BrivoGameManager* third = managers[0] == second.Get() ? managers[1] : managers[0];
    EXPECT_EQ(BrivoGameManager::instance.Get(), third);
    EXPECT_TRUE(third->moneyTxt);
}

TEST_F(ManagerAcrossLoads, ARemovedManagersPendingRefreshIsDropped) {
    Enter("Menu");
    Ref<BrivoGameManager> first(BrivoGameManager::instance);
    f.StepSeconds(2.f);
    Enter("Menu"); // the new manager's own refresh is due 5 s from now
    EXPECT_FALSE(first);
    f.StepSeconds(4.f); // past the first manager's due time
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerBaseInfo"));
    f.StepSeconds(1.2f);
    EXPECT_TRUE(PlayerPrefs::HasKey("PlayerBaseInfo"));
}

class BackKey : public ::testing::Test {
protected:
    BackKey() {
        scenes::RegisterAll(f.engine());
        f.engine().RegisterScene("Hub", [](Scene& s) { s.Spawn("Hub"); });
        f.engine().LoadSceneNow("Menu");
        f.Step();
    }
    void Press() {
        f.input().KeyEvent(KeyCode::Escape, true);
        f.Step();
    }
    void Release() {
        f.input().KeyEvent(KeyCode::Escape, false);
        f.Step();
    }
    SceneFixture f;
};

// In the menu the back key closes an open panel first, then asks "Quit?"; on the question it
// means "stay", and the question's Quit quits.
TEST_F(BackKey, ClosesWhatIsOpenThenAsksBeforeQuittingInTheMenu) {
    auto* about = f.scene().FindIncludingInactive("CanvasSplash");
    auto* ask = f.scene().FindIncludingInactive("QuitPanel");
    ASSERT_TRUE(about && ask);
    Find("AboutButton")->GetComponent<Button>()->Click();
    ASSERT_TRUE(about->activeSelf());
    Press();
    Release();
    EXPECT_FALSE(about->activeSelf()) << "the back key closed About";
    EXPECT_FALSE(ask->activeSelf());
    Press();
    Release();
    EXPECT_TRUE(ask->activeSelf());
    EXPECT_FALSE(f.engine().QuitRequested());
    Press();
    Release();
    EXPECT_FALSE(ask->activeSelf()) << "the back key on the question stays";
    Press();
    Release();
    Find("QuitYesButton")->GetComponent<Button>()->Click();
    EXPECT_TRUE(f.engine().QuitRequested());
}

// The surviving manager leaves the back key to the other scenes (a hub that goes back to its
// menu, or ExitScript quitting on the release).
TEST_F(BackKey, IsLeftToTheOtherScenes) {
    f.engine().LoadSceneNow("Hub");
    ASSERT_TRUE(BrivoGameManager::instance);
    Press();
    Release();
    EXPECT_FALSE(f.engine().QuitRequested());
}

namespace {
// A mode that goes back to the menu when the back key goes down (as a results panel's Back does).
class BackToMenuOnEscape : public Component {
public:
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape)) SceneManager::LoadScene("Menu");
    }
};
} // namespace

// However often the player came back from a mode, and however the key is pressed, the back key
// in the menu only asks (or closes the question): the managers left from earlier visits never
// quit on their own.
TEST_F(BackKey, AsksAfterEveryReturnFromAMode) {
    f.engine().RegisterScene("Mode", [](Scene& s) { s.Spawn("Mode").Add<BackToMenuOnEscape>(); });
    struct Way {
        const char* name;
        std::function<void(SceneFixture&)> press;
    };
    auto key = [](SceneFixture& g, bool down) {
        g.input().KeyEvent(KeyCode::Escape, down);
        g.Step();
    };
    const Way ways[] = {
        {"press and release", [&](SceneFixture& g) { key(g, true), key(g, false); }},
        {"tap between two frames",
         [](SceneFixture& g) {
             g.input().KeyEvent(KeyCode::Escape, true);
             g.input().KeyEvent(KeyCode::Escape, false);
             g.Step();
         }},
        {"held for a second",
         [&](SceneFixture& g) {
             key(g, true);
             g.StepSeconds(1.f);
             key(g, false);
         }},
    };
    GameObject* ask = nullptr;
    for (int visit = 1; visit <= 4; ++visit) {
        // Into the mode and back with the back key, released only once the menu shows.
        f.engine().LoadScene("Mode");
        f.Step();
        f.input().KeyEvent(KeyCode::Escape, true);
        f.Step(2);
        ASSERT_EQ(SceneManager::ActiveSceneName(), "Menu");
        Release();
        ask = f.scene().FindIncludingInactive("QuitPanel");
        ASSERT_TRUE(ask);
        EXPECT_FALSE(ask->activeSelf()) << "visit " << visit << ": the key that left the mode asks nothing";
        for (const Way& way : ways) {
            way.press(f);
            EXPECT_TRUE(ask->activeSelf()) << "visit " << visit << ", " << way.name;
            way.press(f);
            EXPECT_FALSE(ask->activeSelf()) << "visit " << visit << ", " << way.name << ": the second stays";
            ASSERT_FALSE(f.engine().QuitRequested()) << "visit " << visit << ", " << way.name;
        }
        // Two presses in two frames running: asked, then stayed.
        key(f, true), key(f, false), key(f, true), key(f, false);
        EXPECT_FALSE(ask->activeSelf());
        ASSERT_FALSE(f.engine().QuitRequested()) << "visit " << visit;
    }
    Press();
    Release();
    shell_test::Tap(f, "QuitYesButton");
    EXPECT_TRUE(f.engine().QuitRequested()) << "the question's Quit quits";
}
