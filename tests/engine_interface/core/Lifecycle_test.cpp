// Hook order, deferred destroy, instantiate, handles, scene loads with surviving objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_interface/core/Engine.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using testing_support::SceneFixture;

namespace {

// Drives small scenes frame by frame and compares the hooks that were received with the order and
// count the engine promises. Each Probe writes "id:Hook" into the list behind g_events, which
// EventsTest points at its own vector for the length of one test. A typical test builds a scene,
// steps it past the start hooks, clears the list, performs one action and reads what was added.
// Ref handles stand in for raw pointers wherever an object may be gone by the time it is checked.
// The lookup test at the end records nothing.
std::vector<std::string>* g_events = nullptr;

// Records every hook it receives, tagged with its name.
class Probe : public Component {
public:
    std::string id = "p";
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void Update() override { Rec("Update"); }
    void FixedUpdate() override { Rec("FixedUpdate"); }
    void LateUpdate() override { Rec("LateUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
    void OnApplicationQuit() override { Rec("Quit"); }

private:
    void Rec(const char* what) {
        // Without a current list the hook is dropped, so a Probe may outlive the test fixture
        // without writing to a dead vector.
        if (g_events) g_events->push_back(id + ":" + what);
    }
};

class EventsTest : public ::testing::Test {
protected:
    EventsTest() { g_events = &events; }
    // The pointer is cleared before the events member is destroyed. A SceneFixture local to a test
    // body is gone by then, so its shutdown hooks still reach the list.
    ~EventsTest() override { g_events = nullptr; }
    std::vector<std::string> events;
};

} // namespace

TEST_F(EventsTest, HooksRunInFrameOrder) {
    // A frame as long as one physics step gives exactly one FixedUpdate per frame, which makes the
    // full event list predictable.
    SceneFixture f(0.02f);
    f.Build([](Scene& s) { s.Spawn("a").Add<Probe>().id = "a"; });
    // Awake and OnEnable run when the build ends, after the fields were set.
    EXPECT_EQ(events, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    events.clear();
    f.Step();
    // Start comes before the first FixedUpdate, so physics code can rely on what Start sets up.
    EXPECT_EQ(events, (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    events.clear();
    f.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

// While the engine is paused only the opted-in component runs its frame hooks (and reads the
// frame time as its deltaTime); game time, physics steps and the others stand still. Resuming
// picks the order up again, and a scene load clears the pause.
TEST_F(EventsTest, PauseRunsOnlyOptedInHooks) {
    SceneFixture f(0.02f); // one physics step a frame
    float uiDelta = -1.f;
    struct Panel : Probe {
        float* seen = nullptr;
        void Update() override {
            Probe::Update();
            *seen = Time::deltaTime();
        }
    };
    f.Load("one", [&](Scene& s) {
        s.Spawn("a").Add<Probe>().id = "a";
        auto& ui = s.Spawn("ui").Add<Panel>();
        ui.id = "ui";
        ui.seen = &uiDelta;
        ui.SetProcessMode(ProcessMode::Always);
    });
    f.Step();
    events.clear();
    Time::SetPaused(true);
    const double gameTime = Time::timeAsDouble();
    const double fixedTime = Time::fixedTime();
    f.Step(3);
    EXPECT_EQ(events, (std::vector<std::string>{"ui:Update", "ui:LateUpdate", "ui:Update", "ui:LateUpdate",
                                                "ui:Update", "ui:LateUpdate"}));
    EXPECT_FLOAT_EQ(uiDelta, 0.02f) << "the interface keeps the frame time while paused";
    EXPECT_EQ(Time::timeAsDouble(), gameTime);
    EXPECT_EQ(Time::fixedTime(), fixedTime);
    EXPECT_FLOAT_EQ(f.engine().time().deltaTime, 0.f);
    events.clear();
    Time::SetPaused(false);
    f.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"a:FixedUpdate", "ui:FixedUpdate", "a:Update", "ui:Update",
                                                "a:LateUpdate", "ui:LateUpdate"}));
    Time::SetPaused(true);
    f.Load("two", [](Scene& s) { s.Spawn("b"); });
    EXPECT_FALSE(Time::paused()) << "a pause ends with its scene";
}

TEST_F(EventsTest, FixedStepsFollowScaledGameTime) {
    SceneFixture f(0.05f); // 2.5 physics steps per frame
    f.Build([](Scene& s) { s.Spawn("a").Add<Probe>(); });
    f.Step(4); // 0.2 s: 10 steps
    long fixed = std::count(events.begin(), events.end(), "p:FixedUpdate");
    EXPECT_EQ(fixed, 10);
    events.clear();
    // At scale 0 game time stands still, so no physics step falls due however many frames pass.
    Time::SetTimeScale(0.f);
    f.Step(10);
    EXPECT_EQ(std::count(events.begin(), events.end(), "p:FixedUpdate"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "p:Update"), 10); // frames still run
}

TEST_F(EventsTest, CatchUpIsCapped) {
    // At 0.02 s a step, 5 s would ask for 250 physics steps in one frame; the cap cuts this short.
    SceneFixture f(5.f); // one huge frame
    f.Build([](Scene& s) { s.Spawn("a").Add<Probe>(); });
    f.Step();
    long fixed = std::count(events.begin(), events.end(), "p:FixedUpdate");
    EXPECT_LE(fixed, f.engine().time().maxFixedStepsPerFrame);
    EXPECT_GT(fixed, 0);
}

TEST_F(EventsTest, DestroyIsDeferredToEndOfFrameAndHandlesGoEmpty) {
    SceneFixture f;
    // These handles turn false when their target is deleted, so they can be tested after the frame
    // in which a raw pointer would dangle.
    Ref<GameObject> obj;
    Ref<Probe> probe;
    f.Build([&](Scene& s) {
        auto& o = s.Spawn("doomed");
        probe = &o.Add<Probe>();
        o.Child("kid").Add<Probe>().id = "kid";
        obj = &o;
    });
    f.Step();
    events.clear();
    f.scene().Destroy(*obj);
    EXPECT_TRUE(obj); // still there until the frame ends
    EXPECT_TRUE(probe);
    EXPECT_EQ(f.scene().Find("doomed"), nullptr); // but no longer found
    f.Step();
    EXPECT_FALSE(obj);
    EXPECT_FALSE(probe);
    // The child was never named in a Destroy call; it goes because its parent does.
    EXPECT_EQ(f.scene().FindIncludingInactive("kid"), nullptr);
    // Destroyed this frame: no more updates, then disable and destroy hooks for both.
    EXPECT_EQ(std::count(events.begin(), events.end(), "p:Update"), 0);
    EXPECT_NE(std::find(events.begin(), events.end(), "p:OnDestroy"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "kid:OnDestroy"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "kid:OnDisable"), events.end());
}

TEST_F(EventsTest, DelayedDestroyFollowsGameTime) {
    SceneFixture f(0.1f);
    Ref<GameObject> obj;
    f.Build([&](Scene& s) { obj = &s.Spawn("later"); });
    f.scene().Destroy(*obj, 0.5f);
    // Four frames make 0.4 s, short of the 0.5 s delay, and two more make 0.6 s. The frame that
    // lands on 0.5 itself is left unchecked, as rounding could tip it either way.
    f.Step(4);
    EXPECT_TRUE(obj);
    f.Step(2);
    EXPECT_FALSE(obj);
}

TEST_F(EventsTest, DestroyingAComponentKeepsItsObject) {
    SceneFixture f;
    Ref<Probe> p;
    Ref<GameObject> o;
    f.Build([&](Scene& s) {
        o = &s.Spawn("o");
        p = &o->Add<Probe>();
    });
    f.Step();
    f.scene().Destroy(*p);
    f.Step();
    EXPECT_FALSE(p);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
}

namespace {
// Takes its whole object down when it is destroyed on its own.
class TakesObjectAlong : public Probe {
public:
    // The event is recorded first, then the owner is destroyed while its component is still being
    // taken down. The object's own teardown must not send OnDestroy to this component again.
    void OnDestroy() override {
        Probe::OnDestroy();
        CurrentScene().Destroy(gameObject());
    }
};
} // namespace

TEST_F(EventsTest, OnDestroyIsSentOnceWhenAHandlerDestroysTheObjectToo) {
    SceneFixture f;
    Ref<TakesObjectAlong> c;
    Ref<GameObject> o;
    f.Build([&](Scene& s) {
        o = &s.Spawn("o");
        c = &o->Add<TakesObjectAlong>();
    });
    f.Step();
    events.clear();
    f.scene().Destroy(*c);
    f.Step();
    EXPECT_FALSE(o);
    EXPECT_EQ(std::count(events.begin(), events.end(), "p:OnDestroy"), 1);
}

TEST_F(EventsTest, InstantiateAwakesAfterPrefabBuilderAndPlacesTheCopy) {
    SceneFixture f;
    Prefab prefab{"Bullet", [](GameObject& root) {
                      root.Tag("Shot");
                      root.Add<Probe>().id = "bullet";
                      root.Child("Tip", {0.f, 0.f, 1.f});
                  }};
    // The engine is already running here, so Instantiate is tested outside a scene build.
    f.Step();
    GameObject& a = f.scene().Instantiate(prefab, {1.f, 2.f, 3.f}, Euler(0.f, 90.f, 0.f));
    GameObject& b = f.scene().Instantiate(prefab, {0.f, 0.f, 0.f}, kIdentity);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.tag, "Shot");
    // The id is set inside the prefab's builder, so seeing "bullet" and not the default "p" proves
    // that Awake waited for the builder to finish.
    EXPECT_EQ(events.front(), "bullet:Awake");
    Transform* tip = a.transform().Find("Tip");
    ASSERT_NE(tip, nullptr);
    Vector3 tp = tip->position();
    // The yaw of 90 turns the tip's local (0, 0, 1) into (1, 0, 0), and the root's (1, 2, 3) is
    // added: (2, 2, 3).
    EXPECT_NEAR(tp.x, 2.f, 1e-5f); // child moved with its rotated parent
    EXPECT_NEAR(tp.z, 3.f, 1e-5f);
    EXPECT_EQ(f.scene().FindGameObjectsWithTag("Shot").size(), 2u);
}

TEST_F(EventsTest, DeactivationDisablesChildrenAndSkipsHooks) {
    SceneFixture f;
    GameObject* parent = nullptr;
    f.Build([&](Scene& s) {
        parent = &s.Spawn("parent");
        parent->Child("child").Add<Probe>().id = "c";
    });
    f.Step();
    events.clear();
    parent->SetActive(false);
    // OnDisable arrives within SetActive, before any frame is stepped, even though only the parent
    // was switched off.
    EXPECT_EQ(events, (std::vector<std::string>{"c:OnDisable"}));
    f.Step();
    EXPECT_EQ(events.size(), 1u);
    parent->SetActive(true);
    f.Step();
    // Entry 0 is the earlier OnDisable. OnEnable directly after it shows that Awake is not sent
    // again on reactivation.
    EXPECT_EQ(events[1], "c:OnEnable");
    EXPECT_EQ(std::count(events.begin(), events.end(), "c:Update"), 1);
}

TEST_F(EventsTest, InactiveObjectAwakesOnFirstActivation) {
    SceneFixture f;
    GameObject* o = nullptr;
    f.Build([&](Scene& s) {
        o = &s.Spawn("sleeper");
        o->Add<Probe>();
        // The object is switched off before the build ends, so the Awake due at that point is held
        // back.
        o->SetActive(false);
    });
    f.Step(3);
    EXPECT_TRUE(events.empty());
    o->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
}

TEST_F(EventsTest, SceneLoadKeepsSurvivorsAndReplacesTheRest) {
    SceneFixture f;
    Ref<GameObject> keeper, other;
    // The builder captures the handles by reference and fills them when the scene is loaded, not
    // when it is registered.
    f.engine().RegisterScene("One", [&](Scene& s) {
        auto& k = s.Spawn("keeper");
        k.Add<Probe>().id = "k";
        s.DontDestroyOnLoad(k);
        keeper = &k;
        other = &s.Spawn("other");
    });
    f.engine().RegisterScene("Two", [](Scene& s) { s.Spawn("fresh"); });
    f.engine().LoadSceneNow("One");
    f.Step();
    SceneManager::LoadScene("Two");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "One"); // applied at the start of the next frame
    f.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(other);
    EXPECT_NE(f.scene().Find("fresh"), nullptr);
    // The list is never cleared in this test, so this covers the survivor's whole life, including
    // the scene change.
    EXPECT_EQ(std::count(events.begin(), events.end(), "k:OnDestroy"), 0);

    // Unknown scenes are refused with a log line and change nothing.
    SceneManager::LoadScene("Nowhere");
    f.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    EXPECT_TRUE(f.log().Contains("Nowhere"));
}

TEST_F(EventsTest, ShutdownSendsQuitThenDestroy) {
    {
        SceneFixture f;
        f.Build([](Scene& s) { s.Spawn("a").Add<Probe>(); });
        f.Step();
        // Clearing just before the block closes leaves only what the fixture's destruction sends.
        events.clear();
    }
    // Stops the test here if the list is too short, since front and back on an empty vector are
    // undefined.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front(), "p:Quit");
    EXPECT_EQ(events.back(), "p:OnDestroy");
}

TEST(Lookups, ByNameTagAndTypeInCreationOrder) {
    SceneFixture f;
    f.Build([](Scene& s) {
        // "b" is created before "a" so that creation order and alphabetical order give different
        // answers.
        s.Spawn("b").Tag("T");
        s.Spawn("a").Tag("T");
        s.Spawn("hidden").Tag("T").Active(false);
    });
    auto tagged = FindGameObjectsWithTag("T");
    ASSERT_EQ(tagged.size(), 2u);
    EXPECT_EQ(tagged[0]->name, "b");
    EXPECT_EQ(FindWithTag("T")->name, "b");
    EXPECT_EQ(Find("hidden"), nullptr);
    EXPECT_NE(f.scene().FindIncludingInactive("hidden"), nullptr);
    EXPECT_EQ(Find("B"), nullptr); // exact, case-sensitive
}
