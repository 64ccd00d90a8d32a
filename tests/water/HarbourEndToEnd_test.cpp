// The whole harbour scene, headless: a minute with the autoplayer sailing the boat round the
// basin (every floating body stays near the surface once settled, nothing turns non-finite, the
// same seed repeats exactly), a run with no input at all (the water goes on moving everything),
// and a run driven by held keys and by the on-screen keys.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Transform.h"
#include "engine_interface/physics/Rigidbody.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"
#include "kits/TouchKey.h"
#include "scenes/Scenes.h"
#include "tests/support/GameProcess.h"
#include "tests/support/SceneFixture.h"
#include "water/Water.h"

using namespace eng;
using testing_support::SceneFixture;

namespace {

struct HarbourRun {
    std::map<std::string, std::string> report;
    water::HarbourStats stats;
    int laps = 0;
};

GameObject* LoadHarbour(SceneFixture& f, bool autoplay) {
    f.engine().settings().autoplay = autoplay;
    scenes::RegisterAll(f.engine());
    EXPECT_TRUE(f.engine().LoadSceneNow("Harbour"));
    return Find("Boat");
}

HarbourRun Sail(unsigned seed, float seconds) {
    HarbourRun run;
    SceneFixture f(1.f / 60.f, seed);
    LoadHarbour(f, true);
    auto* stats = FindObjectOfType<water::HarbourStats>();
    auto* pilot = FindObjectOfType<water::HarbourAutoplayer>();
    if (!stats || !pilot) {
        ADD_FAILURE() << "the harbour lacks its stats or its autoplayer";
        return run;
    }
    f.StepSeconds(seconds);
    stats->WriteReport();
    run.report = f.engine().report();
    run.stats.boatDistance = stats->boatDistance;
    run.stats.floatingBodies = stats->floatingBodies;
    run.stats.maxDepth = stats->maxDepth;
    run.stats.maxHeight = stats->maxHeight;
    run.stats.nonFiniteFrames = stats->nonFiniteFrames;
    run.laps = pilot->laps();
    return run;
}

TEST(HarbourEndToEnd, AMinuteRoundTheBasinKeepsEverythingAfloatAndRepeatsExactly) {
    const HarbourRun a = Sail(4, 60.f);
    EXPECT_EQ(a.stats.nonFiniteFrames, 0);
    EXPECT_GE(a.stats.floatingBodies, 10);
    EXPECT_LT(a.stats.maxDepth, 2.f);
    EXPECT_LT(a.stats.maxHeight, 2.f);
    EXPECT_GT(a.stats.boatDistance, 150.0); // the boat really goes round
    EXPECT_GE(a.laps, 1);
    const HarbourRun b = Sail(4, 60.f);
    EXPECT_EQ(a.report, b.report);
}

TEST(HarbourEndToEnd, RoughSeaKeepsEverythingNearTheSurface) {
    SceneFixture f(1.f / 60.f, 2);
    LoadHarbour(f, true);
    auto* sea = FindObjectOfType<water::HarbourSea>();
    auto* stats = FindObjectOfType<water::HarbourStats>();
    ASSERT_TRUE(sea && stats);
    f.Step();
    // The sea button toggles it like R does.
    Find("SeaButton")->GetComponent<Button>()->Click();
    EXPECT_TRUE(sea->isRough());
    f.StepSeconds(45.f);
    EXPECT_EQ(stats->nonFiniteFrames, 0);
    EXPECT_LT(stats->maxDepth, 2.f);
    EXPECT_LT(stats->maxHeight, 2.f);
    EXPECT_GT(stats->maxDepth + stats->maxHeight, 0.05f); // the waves do move things
}

TEST(HarbourEndToEnd, WithNoInputTheWaterGoesOnMovingTheBodies) {
    SceneFixture f(1.f / 60.f, 1);
    GameObject* boat = LoadHarbour(f, false);
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(FindObjectOfType<water::HarbourAutoplayer>(), nullptr);
    auto* crate = Find("Crate0");
    ASSERT_NE(crate, nullptr);
    f.StepSeconds(10.f);
    const float y0 = crate->transform().position().y;
    float lo = y0, hi = y0;
    for (int i = 0; i < 240; ++i) {
        f.Step();
        const float y = crate->transform().position().y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    EXPECT_GT(hi - lo, 0.01f); // it bobs
    EXPECT_LT(hi - lo, 0.5f);  // on a calm sea, gently
    auto* stats = FindObjectOfType<water::HarbourStats>();
    EXPECT_LT(stats->boatDistance, 3.0); // nobody at the helm: the boat only drifts
}

TEST(HarbourEndToEnd, HeldKeysAndTheOnScreenKeysDriveTheBoat) {
    SceneFixture f(1.f / 60.f, 1);
    GameObject* boat = LoadHarbour(f, false);
    ASSERT_NE(boat, nullptr);
    f.StepSeconds(1.f);
    const Vector3 start = boat->transform().position();
    f.input().KeyEvent(KeyCode::W, true);
    f.StepSeconds(4.f);
    const Vector3 ahead = boat->transform().position();
    EXPECT_GT(ahead.z - start.z, 8.f); // it heads up the basin
    EXPECT_LT(std::abs(ahead.x - start.x), 1.5f);
    f.input().KeyEvent(KeyCode::D, true);
    f.StepSeconds(2.f);
    f.input().KeyEvent(KeyCode::D, false);
    f.input().KeyEvent(KeyCode::W, false);
    EXPECT_GT(boat->transform().forward().x, 0.3f); // D turned it to starboard (+x)

    // The on-screen keys: a finger held on the ahead key and then on the left key.
    auto press = [&](const char* name, bool down) {
        auto* rect = Find(name)->GetComponent<RectTransform>();
        f.input().TouchEvent(3, rect->ScreenRect().center(), down ? TouchPhase::Began : TouchPhase::Ended);
    };
    const float headingBefore = boat->transform().eulerAngles().y;
    // A press reaches the widget in one frame's input and the key state in the next.
    press("AheadKey", true);
    f.Step(2);
    EXPECT_TRUE(Find("AheadKey")->GetComponent<kits::TouchKey>()->held());
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    f.StepSeconds(1.f);
    press("AheadKey", false);
    f.Step(2);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    press("LeftKey", true);
    f.StepSeconds(2.f);
    press("LeftKey", false);
    f.Step();
    EXPECT_LT(DeltaAngle(headingBefore, boat->transform().eulerAngles().y), -5.f); // A turned it to port
}

TEST(HarbourEndToEnd, TheHeadlessSummaryLineRepeatsForTheSameSeed) {
    const std::string args = "--headless --scene Harbour --autoplay --seconds 30 --seed 7 --prefs :memory:";
    const std::string first = testing_support::RunGame(args).line;
    EXPECT_EQ(first, testing_support::RunGame(args).line);
    for (const char* key : {"\"boat_distance\":", "\"floating_bodies\":", "\"max_depth\":", "\"max_height\":",
                            "\"nonfinite_frames\":0", "\"settings\":{\"master_volume\":80"})
        EXPECT_NE(first.find(key), std::string::npos) << key << " missing from " << first;
}

} // namespace

namespace {

// Carries the boat (held still) to `at` and lets a frame pass there.
void PutBoat(SceneFixture& f, GameObject& boat, Vector3 at) {
    boat.transform().SetPosition({at.x, boat.transform().position().y, at.z});
    if (auto* rb = boat.GetComponent<Rigidbody>()) rb->SetVelocity(vec::zero);
    f.Step();
}

} // namespace

// The buoy course: gates count only in order, a lap is timed from the first gate back to it, the
// best lap is kept in the store and shown, and a stored best out of range is refused.
TEST(HarbourCourse, GatesInOrderTimeALapAndKeepTheBest) {
    SceneFixture f;
    PlayerPrefs::SetFloat(water::HarbourCourse::kBestKey, -5.f);
    GameObject* boat = LoadHarbour(f, false);
    ASSERT_NE(boat, nullptr);
    f.Step();
    auto* course = FindObjectOfType<water::HarbourCourse>();
    ASSERT_NE(course, nullptr);
    ASSERT_GE(course->gates.size(), 3u);
    EXPECT_EQ(course->best, 0.f);
    EXPECT_TRUE(f.log().Contains("HarbourCourseBest out of range"));
    const auto gates = course->gates;
    PutBoat(f, *boat, gates[2]); // out of order: nothing
    EXPECT_FALSE(course->running);
    for (float lapTime : {20.f, 30.f, 12.f}) {
        for (size_t i = 0; i < gates.size(); ++i) {
            PutBoat(f, *boat, gates[i]);
            PutBoat(f, *boat, (gates[i] + gates[(i + 1) % gates.size()]) * 0.5f); // between gates
            if (i == 0) f.StepSeconds(lapTime);
        }
        PutBoat(f, *boat, gates[0]);
    }
    EXPECT_EQ(course->laps, 3);
    EXPECT_NEAR(course->best, 12.3f, 0.3f); // the third lap: 12 s and the frames between gates
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(water::HarbourCourse::kBestKey), course->best);
    EXPECT_NE(Find("CourseText")->GetComponent<Text>()->text.find("BEST 0:12"), std::string::npos);
}

// While a lap is on the clock counts up between the gates, and the arrow over the boat points to
// the next gate (the start gate before the first lap).
TEST(HarbourCourse, TheClockRunsBetweenGatesAndTheArrowPointsToTheNextGate) {
    SceneFixture f;
    GameObject* boat = LoadHarbour(f, false);
    ASSERT_NE(boat, nullptr);
    f.Step();
    auto* course = FindObjectOfType<water::HarbourCourse>();
    ASSERT_NE(course, nullptr);
    ASSERT_TRUE(course->arrow);
    const auto gates = course->gates;
    auto arrowOnGate = [&] {
        const Vector3 fwd = course->arrow->transform().forward();
        Vector3 want = gates[static_cast<size_t>(course->nextGate)] - boat->transform().position();
        want.y = 0.f;
        return eng::Dot(eng::Normalized(Vector3(fwd.x, 0.f, fwd.z)), eng::Normalized(want));
    };
    f.Step();
    EXPECT_GT(arrowOnGate(), 0.99f); // towards the start gate
    PutBoat(f, *boat, gates[0]);
    PutBoat(f, *boat, (gates[0] + gates[1]) * 0.5f);
    EXPECT_EQ(course->nextGate, 1);
    EXPECT_GT(arrowOnGate(), 0.99f);
    const std::string before = Find("CourseText")->GetComponent<Text>()->text;
    f.StepSeconds(2.f);
    const std::string after = Find("CourseText")->GetComponent<Text>()->text;
    EXPECT_NE(before, after);
    EXPECT_NE(after.find(water::HarbourCourse::Clock(course->lapSeconds)), std::string::npos);
    EXPECT_GT(course->lapSeconds, 2.f);
}

// The fenders: a boat left against a quay wall drifts off it.
TEST(HarbourCourse, TheFendersPushTheBoatOffTheQuay) {
    SceneFixture f;
    GameObject* boat = LoadHarbour(f, false);
    ASSERT_NE(boat, nullptr);
    f.Step();
    const float wall = 30.f;
    boat->transform().SetPosition({wall - 1.2f, boat->transform().position().y, 0.f});
    f.StepSeconds(3.f);
    EXPECT_LT(boat->transform().position().x, wall - 2.5f);
}
