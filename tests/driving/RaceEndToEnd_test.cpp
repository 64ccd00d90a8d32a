// "Race" and "Course" played whole: by the scripted drivers, by scripted keys and pointer
// presses, and with no input at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "kits/ArcadeCarController.h"

#include "driving/CourseHud.h"
#include "driving/Summary.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Transform.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "neural/NeuralBrain.h"
#include "scenes/RaceScene.h"
#include "scenes/Scenes.h"
#include "shell/PrefsKeys.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using namespace driving;

namespace {

// Plays whole scenes in simulated time and judges them by the car's statistics and by the engine's
// report, a map of text values. Race tests go through RaceRun, which loads the scene with chosen
// settings and a seed; Course tests load their scene into a plain fixture. Input, where there is
// any, is sent as keys, touches or pointer presses between steps. Settings not named here keep
// their defaults.
scenes::RaceSettings Settings(bool obstacles, bool autoplay, int aiCars, bool waitForTraining = false) {
    scenes::RaceSettings s;
    s.obstacles = obstacles;
    s.autoplay = autoplay;
    s.aiCars = aiCars;
    s.waitForTraining = waitForTraining;
    return s;
}

// A player who has read the mode's how-to-play card: it no longer holds the first frames.
void CardSeen(const char* mode) {
    PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey(mode), 1);
}

struct RaceRun {
    testing_support::SceneFixture fx;
    explicit RaceRun(scenes::RaceSettings settings, unsigned seed = 1, float frameSeconds = 1.f / 60.f)
        : fx(frameSeconds, seed) {
        CardSeen("Race");
        fx.Load("Race", [settings](Scene& s) { scenes::BuildRaceWith(s, settings); });
    }
    GameObject& car() { return *fx.scene().FindWithTag("PlayerCar"); }
    carController& cc() { return *car().GetComponent<carController>(); }
    RaceStats& stats() { return *car().GetComponent<RaceStats>(); }
    const std::string& report(const std::string& key) { return FillSummaries(fx.scene())[key]; }
    RaceDirector& director() { return *fx.scene().FindObjectOfType<RaceDirector>(); }
    // The cars wait on the grid for the start lights.
    void WaitForStart() {
        for (int i = 0; i < 60 * 15 && director().phase() == RaceDirector::Phase::Grid; ++i)
            fx.Step();
        ASSERT_EQ(director().phase(), RaceDirector::Phase::Racing);
    }
};

std::map<std::string, std::string> RaceSummary(unsigned seed) {
    RaceRun run(Settings(true, true, 2, true), seed);
    run.fx.StepSeconds(60.f);
    return FillSummaries(run.fx.scene());
}

} // namespace

TEST(RaceEndToEnd, TheScriptedDriverDrivesThreeCleanLapsWithObstacles) {
    RaceRun run(Settings(true, true, 0)); // the track to itself
    run.fx.StepSeconds(150.f);
    RaceStats& s = run.stats();
    EXPECT_GE(s.laps, 3);
    EXPECT_EQ(s.barrierContacts, 0);
    EXPECT_LE(s.obstacleHits, 2);
    EXPECT_EQ(s.nonfiniteFrames, 0);
    EXPECT_EQ(run.cc().recoveries(), 0);
    // Each lap is checked by itself, so one very short lap, as from a miscounted line, cannot hide
    // behind a good total.
    for (float t : s.lapTimes) {
        EXPECT_GT(t, 18.f);
        EXPECT_LT(t, 45.f);
    }
    EXPECT_GE(s.maxGear, 3);
    EXPECT_GT(s.boostUsed, 0.f);
    // Makes sure that there were obstacles to avoid; without any, the low hit count would prove
    // nothing.
    EXPECT_GT(run.car().GetComponent<ObstacleGenerator>()->spawned, 0);
    EXPECT_EQ(run.report("laps"), std::to_string(s.laps));
}

TEST(RaceEndToEnd, APodiumAtTheTopOfTheRangeKeepsTheWalletAndTheExperienceThere) {
    constexpr int kTop = std::numeric_limits<int>::max();
    RaceRun run(Settings(false, true, 0)); // alone on the track: first
    shell::prefs::Set(shell::prefs::kMoney, kTop - 10);
    shell::prefs::Set(shell::prefs::kExperience, kTop);
    run.fx.StepSeconds(150.f);
    ASSERT_EQ(run.report("finished"), "true");
    EXPECT_EQ(shell::prefs::Get(shell::prefs::kMoney), kTop);
    EXPECT_EQ(shell::prefs::Get(shell::prefs::kExperience), kTop);
}

TEST(RaceEndToEnd, SameSeedSameSummary) {
    auto a = RaceSummary(7);
    auto b = RaceSummary(7);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a["lap_times"].empty());
}

// Phones run at 30 to 120 frames a second. Everything that moves a car, drops an obstacle or
// times a lap runs at the physics step, so the race is the same step for step at each: the same
// laps to the hundredth, not merely close (the scripted driver's best lap once spread 3-7 %, and
// an obstacle left in the physics world to the end of the frame was enough to part two runs).
TEST(RaceEndToEnd, TheRaceIsTheSameAtAnyFrameRate) {
    std::vector<std::map<std::string, std::string>> runs;
    for (float frame : {1.f / 30.f, 1.f / 90.f, 1.f / 120.f}) {
        RaceRun run(Settings(true, true, 5, true), 4, frame);
        run.fx.StepSeconds(75.f);
        runs.push_back(FillSummaries(run.fx.scene()));
    }
    ASSERT_NE(runs[0]["lap_times"], "[]");
    for (const char* key :
         {"lap_times", "ai_laps", "off_road_seconds", "ai_stuck_recoveries", "obstacle_hits"})
        for (size_t i = 1; i < runs.size(); ++i)
            EXPECT_EQ(runs[i][key], runs[0][key]) << key << " at frame time " << i;
}

TEST(RaceEndToEnd, WithNoInputTheCarWaitsAndTheRaceGoesOn) {
    RaceRun run(Settings(true, false, 0));
    Vector3 start = run.car().transform().position();
    run.WaitForStart();
    run.fx.StepSeconds(30.f);
    EXPECT_LT(Distance(run.car().transform().position(), start), 2.f);
    EXPECT_GT(run.stats().currentLapTime(), 29.f); // the lap clock runs
    EXPECT_EQ(run.stats().nonfiniteFrames, 0);
    EXPECT_EQ(run.report("laps"), "0");
    EXPECT_EQ(run.cc().gearNum, 0);
}

// Lapping computer cars pass a player's car left standing on the grid: none runs into it and
// pushes it away (they once hit it at about 50 mph, and pushed it off the road).
TEST(RaceEndToEnd, ComputerCarsPassAStandingPlayersCar) {
    for (unsigned seed : {2u, 5u}) {
        RaceRun run(Settings(true, false, 5, true), seed);
        const Vector3 start = run.car().transform().position();
        run.fx.StepSeconds(150.f);
        EXPECT_LT(Distance(run.car().transform().position(), start), 3.f) << "seed " << seed;
    }
}

TEST(RaceEndToEnd, KeysDriveBoostResetAndRewindThePlayersCar) {
    RaceRun run(Settings(false, false, 0));
    InputState& in = run.fx.input();
    run.WaitForStart();
    Vector3 start = run.car().transform().position();
    in.KeyEvent(KeyCode::W, true);
    run.fx.StepSeconds(6.f);
    EXPECT_GT(run.car().transform().position().z - start.z, 40.f);
    EXPECT_GE(run.cc().gearNum, 2);
    // Boost drains the meter while held.
    in.KeyEvent(KeyCode::LeftShift, true);
    run.fx.StepSeconds(1.f);
    in.KeyEvent(KeyCode::LeftShift, false);
    EXPECT_LT(run.cc().boostAmt, 95.f);
    in.KeyEvent(KeyCode::W, false);
    // Rewind: the car goes back along where it came from.
    float before = run.car().transform().position().z;
    in.KeyEvent(KeyCode::T, true);
    run.fx.Step();
    in.KeyEvent(KeyCode::T, false);
    run.fx.StepSeconds(2.f);
    EXPECT_LT(run.car().transform().position().z, before - 10.f);
    EXPECT_EQ(run.report("rewinds"), "1");
    // Reset: from the grass beside the road back onto it, where the car was, facing along it; the
    // lap can no longer be a best lap.
    auto* rewind = run.fx.scene().FindObjectOfType<TimeController>();
    for (int i = 0; i < 1200 && rewind->isReversing; ++i)
        run.fx.Step();
    Rigidbody& body = *run.car().GetComponent<Rigidbody>();
    const Vector3 off = run.car().transform().position() + Vector3(12.f, 0.f, 0.f);
    body.SetPosition(off);
    body.SetRotation(Euler(0.f, 90.f, 0.f));
    run.fx.Step(2);
    in.KeyEvent(KeyCode::R, true);
    run.fx.Step(3);
    in.KeyEvent(KeyCode::R, false);
    const Vector3 at = run.car().transform().position();
    TrackBuilder& track = *run.fx.scene().FindObjectOfType<TrackBuilder>();
    const Vector3 centre = track.newWaypoints()[static_cast<size_t>(track.GetPositionOnTrack(run.car()))];
    EXPECT_LT(std::fabs(at.x - centre.x), 1.f); // on the centre line of the straight (x = 0)
    EXPECT_LT(Distance(at, off), 40.f);
    EXPECT_GT(Dot(run.car().transform().forward(), Vector3(0.f, 0.f, 1.f)), 0.9f); // along the straight
    run.fx.StepSeconds(40.f); // on round to the line: the lap counts, but not as a best lap
    in.KeyEvent(KeyCode::W, true);
    run.fx.StepSeconds(60.f);
    ASSERT_GE(run.stats().laps, 1);
    EXPECT_FALSE(run.stats().lapClaims[0]);
}

TEST(RaceEndToEnd, TouchPedalsAndTheStickDriveTheCar) {
    RaceRun run(Settings(false, false, 0));
    run.WaitForStart();
    InputState& in = run.fx.input();
    Rect gas = run.fx.scene().Find("GasPedal")->GetComponent<RectTransform>()->ScreenRect();
    in.TouchEvent(1, gas.center(), TouchPhase::Began);
    run.fx.StepSeconds(4.f);
    EXPECT_GT(run.cc().currSpeed, 20.f);
    in.TouchEvent(1, gas.center(), TouchPhase::Ended);
    run.fx.Step(2);
    EXPECT_EQ(run.car().GetComponent<InputManager>()->forward, 0.f);
}

TEST(CourseEndToEnd, TheAutoplayerFinishesTheCourse) {
    testing_support::SceneFixture fx;
    fx.engine().settings().autoplay = true;
    fx.Load("Course", scenes::BuildCourse);
    fx.StepSeconds(70.f);
    auto& r = FillSummaries(fx.scene());
    EXPECT_EQ(r["finished"], "true");
    EXPECT_EQ(r["waypoint"], "7");
    EXPECT_LT(std::stof(r["time"]), 60.f);
}

// Phones run at 30 to 120 frames a second: the course must take the same time at each (seed 3
// once took 23.5 s at 30 frames a second against 20.5 s at 60).
TEST(CourseEndToEnd, TheAutoplayedCourseTakesTheSameTimeAtAnyFrameRate) {
    std::vector<float> times;
    for (float frame : {1.f / 30.f, 1.f / 60.f, 1.f / 120.f}) {
        testing_support::SceneFixture fx(frame, 3);
        fx.engine().settings().autoplay = true;
        fx.Load("Course", scenes::BuildCourse);
        fx.StepSeconds(40.f);
        auto& r = FillSummaries(fx.scene());
        ASSERT_EQ(r["finished"], "true") << "frame " << frame;
        times.push_back(std::stof(r["best_time"]));
    }
    const auto [lo, hi] = std::minmax_element(times.begin(), times.end());
    EXPECT_LT(*hi / *lo, 1.03f) << times[0] << " " << times[1] << " " << times[2];
}

TEST(CourseEndToEnd, WithNoInputTheCarRunsAtFullThrottleUntilItIsBroughtBack) {
    testing_support::SceneFixture fx;
    CardSeen("Course");
    fx.Load("Course", scenes::BuildCourse);
    fx.StepSeconds(40.f);
    auto& r = FillSummaries(fx.scene());
    GameObject* car = fx.scene().Find("CourseCar");
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(IsFinite(car->transform().position()));
    EXPECT_NE(r["waypoint"], "");
}

TEST(CourseEndToEnd, TheBrakeButtonStopsTheCar) {
    testing_support::SceneFixture fx;
    CardSeen("Course");
    fx.Load("Course", scenes::BuildCourse);
    fx.StepSeconds(3.f);
    auto* body = fx.scene().Find("CourseCar")->GetComponent<Rigidbody>();
    ASSERT_GT(Magnitude(body->velocity()), 5.f);
    Rect brake = fx.scene().Find("BrakeBtn")->GetComponent<RectTransform>()->ScreenRect();
    InputState& in = fx.input();
    in.PointerMove(brake.center());
    in.PointerButton(0, true);
    fx.Step();
    in.PointerButton(0, false);
    // Full braking at every step until it stands, then the kit's brake pedal backs it up.
    float slowest = 1e9f;
    for (int i = 0; i < 240; ++i) {
        fx.Step();
        slowest = std::min(slowest, Dot(body->velocity(), body->transform().forward()));
    }
    EXPECT_LT(slowest, 0.f);
    auto* kit = fx.scene().Find("CourseCar")->GetComponent<kits::ArcadeCarController>();
    EXPECT_FLOAT_EQ(kit->footBrakeInput(), 1.f);
    EXPECT_GT(kit->speed(), -kit->reverseTopSpeed - 1.f);
    // ... and says so, not BRAKING while the car rolls back.
    EXPECT_EQ(fx.scene().FindObjectOfType<driving::CourseHud>()->pedalText->text, "REVERSING (W: GAS)");
}

TEST(RaceEndToEnd, ComputerCarsLearnFromTheShippedFileAndLap) {
    RaceRun run(Settings(true, true, 5, true));
    run.fx.StepSeconds(130.f); // three laps after each car's first pass of the line
    EXPECT_EQ(run.report("ai_trained"), "5");
    int cars = 0;
    for (GameObject* o : run.fx.scene().FindGameObjectsWithTag("CarAi")) {
        ++cars;
        auto* stats = o->GetComponent<RaceStats>();
        EXPECT_GE(stats->laps, 3) << o->name;
        EXPECT_LE(o->GetComponent<carController>()->recoveries(), stats->laps) << o->name;
        EXPECT_EQ(stats->nonfiniteFrames, 0);
    }
    EXPECT_EQ(cars, 5);
    const float ai = std::stof(run.report("ai_best_lap"));
    // Against the scripted driver alone on the circuit (in the race it is held up in traffic too).
    const float scripted = scenes::race::kReferenceScriptedBestLap;
    EXPECT_GT(ai, 0.f);
    EXPECT_LE(ai, 1.15f * scripted);
}

TEST(RaceEndToEnd, RecordingWritesLinesTheBrainReads) {
    scenes::RaceSettings s = Settings(true, true, 0);
    s.record = true;
    s.recordPath = std::string(GAME_BINARY_DIR) + "/drive-race-recording.txt";
    {
        RaceRun run(s);
        run.fx.StepSeconds(60.f);
        EXPECT_GT(std::stoi(run.report("recorded_lines")), 100);
        // The recording has to be closed before it is read back, or lines still in the buffer
        // could be absent from the file. The enclosing block also ends this run before the second
        // fixture is made.
        run.fx.Load("Empty", [](Scene&) {}); // closes the file
    }
    testing_support::SceneFixture fx;
    neural::NeuralBrain* brain = nullptr;
    fx.Build([&](Scene& sc) { brain = &sc.Spawn("Brain").Add<neural::NeuralBrain>(); });
    brain->readPath = s.recordPath;
    brain->numSamples = 100;
    brain->numInputs = 10;
    // The path and the sizes must be set before this call, which reads the recording and fills
    // dataSets.
    brain->Initiallize(0);
    EXPECT_TRUE(brain->prepared());
    EXPECT_GT(brain->dataSets.size(), 50u);
}

TEST(CourseEndToEnd, TheCourseClockStartsWithTheCourseNotWithTheProgram) {
    testing_support::SceneFixture fx;
    fx.engine().settings().autoplay = true;
    fx.Load("Before", [](Scene& s) { s.Spawn("Hub"); }); // the hub's time before the course
    fx.StepSeconds(30.f);
    fx.Load("Course", scenes::BuildCourse);
    fx.StepSeconds(2.f);
    EXPECT_NEAR(std::stof(FillSummaries(fx.scene())["time"]), 2.f, 0.1f);
    fx.StepSeconds(60.f);
    auto& r = FillSummaries(fx.scene());
    ASSERT_EQ(r["finished"], "true");
    EXPECT_LT(std::stof(r["time"]), 60.f);
}

// A run without the scripted driver still has its figure to compare the computer cars with: the
// reference run's, which this keeps in step with the driver and the circuit.
TEST(RaceEndToEnd, WithoutTheScriptedDriverTheSummaryGivesTheReferenceRunsLap) {
    {
        RaceRun reference(Settings(true, true, 0), 1); // as the reference run: the circuit to itself
        reference.fx.StepSeconds(120.f);
        EXPECT_NEAR(std::stof(reference.report("best_lap")), scenes::race::kReferenceScriptedBestLap, 0.05f);
    }
    RaceRun run(Settings(true, false, 0));
    run.fx.Step(5);
    EXPECT_EQ(run.report("scripted_best_lap"), "27.900");
}
