// The race as a race and the course as a run with an end: the start lights hold the grid, the
// finish shows the results and pays the podium, stuck cars come back onto the road while a car
// its driver stopped stays, obstacles go once every car is past them, the course keeps its best
// time; and a lap of each driven by scripted keys alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "driving/CarUserControl.h"
#include "driving/CourseHud.h"
#include "driving/CourseReport.h"
#include "driving/RaceDirector.h"
#include "driving/RaceHud.h"
#include "driving/Summary.h"
#include "driving/TimeController.h"
#include "driving/Track.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/core/Transform.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/ui/Ui.h"
#include "scenes/RaceLayout.h"
#include "scenes/RaceScene.h"
#include "scenes/Scenes.h"
#include "shell/PauseMenu.h"
#include "shell/PrefsKeys.h"
#include "tests/support/Layout.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using namespace driving;

namespace {

struct Race {
    testing_support::SceneFixture fx;
    explicit Race(bool autoplay, int aiCars, bool obstacles = false, int laps = 3) : fx(1.f / 60.f, 1) {
        PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Race"), 1);
        scenes::RaceSettings s;
        s.autoplay = autoplay;
        s.aiCars = aiCars;
        s.obstacles = obstacles;
        s.laps = laps;
        s.waitForTraining = true;
        fx.Load("Race", [s](Scene& sc) { scenes::BuildRaceWith(sc, s); });
    }
    GameObject& car() { return *fx.scene().FindWithTag("PlayerCar"); }
    RaceStats& stats() { return *car().GetComponent<RaceStats>(); }
    RaceDirector& director() { return *fx.scene().FindObjectOfType<RaceDirector>(); }
    void WaitForStart() {
        for (int i = 0; i < 60 * 15 && director().phase() == RaceDirector::Phase::Grid; ++i)
            fx.Step();
    }
    // A cell of the results table: "Place", "Name", "Time" or "Best" of row 1-6.
    const std::string& Result(int row, const char* column) {
        Transform* cell = fx.scene().Find("ResultRow" + std::to_string(row))->transform().Find(column);
        return cell->gameObject().GetComponent<Text>()->text;
    }
};

// Presses A or D (and holds W) so the car heads for a point `ahead` metres on along `path`.
struct KeyDriver {
    InputState& in;
    bool left = false, right = false;
    float angle = 0.f; // degrees from the heading to the aim, last frame
    void Steer(const Transform& car, const Vector3& aim) {
        Vector3 to = aim - car.position();
        to.y = 0.f;
        const Vector3 f(car.forward().x, 0.f, car.forward().z);
        angle = SignedAngle(f, to, vec::up);
        const bool l = angle<-4.f, r = angle> 4.f;
        if (l != left) in.KeyEvent(KeyCode::A, l);
        if (r != right) in.KeyEvent(KeyCode::D, r);
        left = l;
        right = r;
    }
};

} // namespace

TEST(RaceFlow, TheGridWaitsForTheLightsThenTheFinishShowsTheResultsAndPaysThePodium) {
    const int coinsBefore = shell::prefs::Get(shell::prefs::kMoney);
    Race race(true, 0);
    const Vector3 grid = race.car().transform().position();
    race.fx.StepSeconds(2.5f);
    EXPECT_EQ(race.director().phase(), RaceDirector::Phase::Grid);
    EXPECT_EQ(race.director().lightsOn(), 1);
    EXPECT_LT(Distance(race.car().transform().position(), grid), 0.5f); // held, though autoplayed
    race.WaitForStart();
    ASSERT_EQ(race.director().phase(), RaceDirector::Phase::Racing);
    EXPECT_FALSE(race.fx.scene().FindIncludingInactive("ResultsPanel")->activeSelf());

    race.fx.StepSeconds(150.f);
    ASSERT_TRUE(race.stats().finished);
    EXPECT_GE(race.stats().laps, 3); // it drives on after the line
    EXPECT_EQ(race.director().phase(), RaceDirector::Phase::Over);
    EXPECT_TRUE(race.fx.scene().Find("ResultsPanel")->activeSelf());
    EXPECT_EQ(race.Result(1, "Place"), "1st");
    EXPECT_EQ(race.Result(1, "Name"), "YOU");
    EXPECT_EQ(race.Result(1, "Time"), LapClock(race.stats().raceTime));
    // Alone on the circuit it wins: the first place's coins, and a stored best three-lap time.
    EXPECT_EQ(shell::prefs::Get(shell::prefs::kMoney), coinsBefore + 150);
    const int best = shell::prefs::Get(shell::prefs::kRaceBestTime);
    EXPECT_NEAR(best / 1000.f, race.stats().raceTime, 0.01f);
    auto& r = FillSummaries(race.fx.scene());
    EXPECT_EQ(r["finished"], "true");
    EXPECT_EQ(r["position"], "1");
    EXPECT_NEAR(std::stof(r["race_time"]), race.stats().raceTime, 0.01f);
    EXPECT_EQ(r["ai_finished"], "[]");
    // Escape leaves the results up (only Back leaves them), and no pause panel comes over them.
    race.fx.input().KeyEvent(KeyCode::Escape, true);
    race.fx.Step();
    race.fx.input().KeyEvent(KeyCode::Escape, false);
    race.fx.Step();
    race.fx.Step();
    GameObject* results = race.fx.scene().Find("ResultsPanel");
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->activeInHierarchy());
    EXPECT_FALSE(race.fx.scene().FindObjectOfType<shell::PauseMenu>()->paused());
}

TEST(RaceFlow, PositionsFollowTheFieldAndEveryComputerCarFinishes) {
    Race race(true, 5);
    race.WaitForStart();
    EXPECT_EQ(race.director().PositionOf(0), 6); // from the back of the grid
    race.fx.StepSeconds(200.f);
    auto& r = FillSummaries(race.fx.scene());
    EXPECT_EQ(r["ai_finished"], "[true,true,true,true,true]");
    EXPECT_EQ(r["finished"], "true");
    const int position = std::stoi(r["position"]);
    EXPECT_GE(position, 1);
    EXPECT_LE(position, 6);
    EXPECT_EQ(race.fx.scene().Find("RacePosition")->GetComponent<Text>()->text,
              RaceDirector::Ordinal(position) + " / 6");
}

// A short tap of a steering key at speed nudges the car; a held key still turns it hard.
TEST(RaceFlow, AKeyTapAtSpeedNudgesTheCarAndAHeldKeyTurnsIt) {
    struct Case {
        float mph, seconds, least, most;
    };
    for (const Case c :
         {Case{40.f, 0.3f, 3.f, 18.f}, Case{60.f, 0.3f, 3.f, 18.f}, Case{50.f, 1.2f, 40.f, 180.f}}) {
        SCOPED_TRACE(testing::Message() << c.mph << " mph, " << c.seconds << " s");
        Race race(false, 0);
        race.WaitForStart();
        InputState& in = race.fx.input();
        auto& cc = *race.car().GetComponent<carController>();
        in.KeyEvent(KeyCode::W, true);
        for (int i = 0; i < 600 && cc.currSpeed < c.mph; ++i)
            race.fx.Step();
        const Vector3 before = race.car().transform().forward();
        in.KeyEvent(KeyCode::D, true);
        race.fx.Step(static_cast<int>(c.seconds * 60.f));
        in.KeyEvent(KeyCode::D, false);
        race.fx.Step(30);
        const float turned =
            Angle(Vector3(before.x, 0.f, before.z),
                  Vector3(race.car().transform().forward().x, 0.f, race.car().transform().forward().z));
        EXPECT_GT(turned, c.least);
        EXPECT_LT(turned, c.most);
    }
}

// R at speed puts the car down in first gear: it pulls away as from the grid, not in fourth.
TEST(RaceFlow, AfterAResetTheCarPullsAwayInFirstGear) {
    Race race(false, 0);
    race.WaitForStart();
    InputState& in = race.fx.input();
    auto& cc = *race.car().GetComponent<carController>();
    in.KeyEvent(KeyCode::W, true);
    race.fx.StepSeconds(9.f);
    ASSERT_GE(cc.gearNum, 3);
    in.KeyEvent(KeyCode::R, true);
    race.fx.Step();
    in.KeyEvent(KeyCode::R, false);
    race.fx.Step();
    EXPECT_EQ(cc.gearNum, 1);
    race.fx.StepSeconds(2.f);
    EXPECT_GT(cc.currSpeed, 18.f);
}

// R pressed at the back of the grid as the race starts puts the car back on the road where it is:
// a reset gains no places (it once jumped the whole field and showed "1st / 6").
TEST(RaceFlow, AResetGainsNoPlaces) {
    Race race(false, 5);
    race.WaitForStart();
    race.fx.input().KeyEvent(KeyCode::W, true);
    race.fx.Step(30);
    race.fx.input().KeyEvent(KeyCode::R, true);
    race.fx.Step();
    race.fx.input().KeyEvent(KeyCode::R, false);
    race.fx.Step(10);
    EXPECT_EQ(race.car().GetComponent<carController>()->resets(), 1);
    EXPECT_EQ(race.director().PositionOf(0), 6);
}

// Into the barrier beside the straight at 100 mph, at a shallow angle with the wheel turned into
// it: the car scrapes along on four wheels, it does not roll up and ride the barrier tilted.
TEST(RaceFlow, SteeredIntoABarrierAt100MphTheCarStaysOnItsWheels) {
    for (const float angle : {5.f, 10.f, 15.f}) {
        SCOPED_TRACE(angle);
        Race race(false, 0);
        race.WaitForStart();
        Rigidbody& body = *race.car().GetComponent<Rigidbody>();
        const Vector3 line = scenes::race::ControlPoints()[1]; // the straight runs along +z
        body.SetPosition(line + Vector3(scenes::race::kBarrierOffset - 9.f, 0.5f, -70.f));
        body.SetRotation(AngleAxis(angle, vec::up));
        race.fx.Step();
        body.SetVelocity(race.car().transform().forward() * 44.7f);
        InputState& in = race.fx.input();
        in.KeyEvent(KeyCode::W, true);
        float worstRoll = 0.f; // degrees about the car's own length
        for (int i = 0; i < 60 * 5; ++i) {
            if (i == 60) in.KeyEvent(KeyCode::D, true);
            race.fx.Step();
            const Transform& t = race.car().transform();
            worstRoll = std::max(
                worstRoll,
                std::fabs(std::asin(std::clamp(Dot(Cross(t.up(), vec::up), t.forward()), -1.f, 1.f))) *
                    57.2958f);
        }
        EXPECT_GT(race.car().GetComponent<RaceStats>()->barrierContacts, 0);
        EXPECT_LT(worstRoll, 20.f);
    }
}

TEST(RaceFlow, AStuckCarComesBackOntoTheRoadAndACarItsDriverStoppedStays) {
    Race race(false, 0);
    race.WaitForStart();
    // Stopped by its driver: left where it is.
    race.fx.StepSeconds(25.f);
    auto& cc = *race.car().GetComponent<carController>();
    EXPECT_EQ(cc.recoveries(), 0);
    // Nosed into the barrier with the throttle held: back on the road, facing along it.
    Rigidbody& body = *race.car().GetComponent<Rigidbody>();
    body.SetPosition({-13.f, 0.4f, 0.f});
    body.SetRotation(Euler(0.f, -90.f, 0.f));
    race.fx.input().KeyEvent(KeyCode::W, true);
    race.fx.StepSeconds(12.f);
    race.fx.input().KeyEvent(KeyCode::W, false);
    ASSERT_GE(cc.recoveries(), 1);
    const Vector3 at = race.car().transform().position();
    EXPECT_LT(std::fabs(at.x), scenes::race::kRoadHalfWidth); // on the straight (x = 0)
}

TEST(RaceFlow, ObstaclesAreKnockedAsideAndGoOnceTheCarIsPast) {
    Race race(true, 0, true);
    race.WaitForStart();
    int most = 0;
    for (int i = 0; i < 90; ++i) {
        race.fx.StepSeconds(1.f);
        most =
            std::max(most, static_cast<int>(race.fx.scene().FindGameObjectsWithTag("Drel_obstacle").size()));
    }
    EXPECT_GT(race.car().GetComponent<ObstacleGenerator>()->spawned, 10);
    EXPECT_LE(most, 3); // none is left behind on the circuit
    for (GameObject* cone : race.fx.scene().FindGameObjectsWithTag("Drel_obstacle"))
        EXPECT_NE(cone->GetComponent<Rigidbody>(), nullptr);
}

TEST(RaceFlow, ScriptedKeysDriveALapOfTheRace) {
    Race race(false, 0);
    race.WaitForStart();
    KeyDriver keys{race.fx.input()};
    race.fx.input().KeyEvent(KeyCode::W, true);
    TrackBuilder& track = *race.fx.scene().FindObjectOfType<TrackBuilder>();
    const auto& points = track.newWaypoints();
    for (int frame = 0; frame < 60 * 90 && race.stats().laps < 1; ++frame) {
        const int here = track.GetPositionOnTrack(race.car());
        keys.Steer(race.car().transform(), points[static_cast<size_t>(here + 3) % points.size()]);
        race.fx.Step();
    }
    EXPECT_EQ(race.stats().laps, 1);
    EXPECT_LT(race.stats().lapTimes[0], 60.f);
}

// Twice: after a Restart from the pause panel, then Again from the finish panel.
TEST(CourseFlow, ScriptedKeysDriveTheCourseAndItsBestTimeIsKept) {
    float first = 0.f;
    testing_support::SceneFixture fx(1.f / 60.f, 1);
    scenes::RegisterAll(fx.engine());
    PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Course"), 1);
    ASSERT_TRUE(fx.engine().LoadSceneNow("Course"));
    for (int run = 0; run < 2; ++run) {
        if (run == 0) { // a second in, from the pause panel's Restart
            fx.StepSeconds(1.f);
            fx.input().KeyEvent(KeyCode::Escape, true);
            fx.Step();
            fx.input().KeyEvent(KeyCode::Escape, false);
            fx.Step();
            fx.scene().Find("RestartButton")->GetComponent<Button>()->Click();
            fx.Step(2);
        } else { // again, from the finish panel
            GameObject* again = fx.scene().Find("CourseAgainButton");
            ASSERT_NE(again, nullptr) << "no finish panel";
            again->GetComponent<Button>()->Click();
            fx.Step(2);
        }
        ASSERT_FALSE(fx.scene().FindObjectOfType<CourseReport>()->finished);
        EXPECT_FALSE(fx.scene().FindIncludingInactive("CourseFinishPanel")->activeSelf());
        fx.Step(); // started
        KeyDriver keys{fx.input()};
        auto* report = fx.scene().FindObjectOfType<CourseReport>();
        auto* user = fx.scene().FindObjectOfType<CarUserControl>();
        std::vector<GameObject*> wps;
        for (int i = 1; i <= report->finishNumber; ++i)
            wps.push_back(fx.scene().Find(std::to_string(i)));
        for (int frame = 0; frame < 60 * 80 && !report->finished; ++frame) {
            const int next = std::min(report->waypoint(), report->finishNumber - 1);
            keys.Steer(user->transform(), wps[static_cast<size_t>(next)]->transform().position());
            // The pedals are switches: S for a sharp turn at speed, W again once it points the way.
            const float speed = Magnitude(user->body()->velocity());
            const float brakeFrom = 12.f;
            const bool braking = !user->acclerateBtnClicked || user->notAccel_Nor_deaccel;
            KeyCode tap = KeyCode::None;
            if (!braking && std::fabs(keys.angle) > 25.f && speed > brakeFrom) tap = KeyCode::S;
            if (braking && (std::fabs(keys.angle) < 12.f || speed < brakeFrom - 4.f)) tap = KeyCode::W;
            // The second run waits on the brake for its first two seconds: a slower run.
            if (run == 1 && frame < 120) tap = frame == 0 ? KeyCode::S : KeyCode::None;
            if (tap != KeyCode::None) fx.input().KeyEvent(tap, true);
            fx.Step();
            if (tap != KeyCode::None) fx.input().KeyEvent(tap, false);
        }
        ASSERT_TRUE(report->finished) << "run " << run << " at way-point " << report->waypoint();
        auto& r = FillSummaries(fx.scene());
        if (run == 0) {
            first = report->finishTime;
            EXPECT_TRUE(report->newBest);
        } else {
            EXPECT_GT(report->finishTime, first);
            EXPECT_FALSE(report->newBest);
        }
        EXPECT_NEAR(std::stof(r["best_time"]), first, 0.01f);
        fx.Step();
        const std::string shown = fx.scene().Find("CourseFinishText")->GetComponent<Text>()->text;
        EXPECT_NE(shown.find(run == 0 ? "NEW BEST" : "BEST"), std::string::npos) << shown;
        // Past the line the car stops and stays, and nothing calls for GAS.
        fx.StepSeconds(8.f);
        EXPECT_LT(Magnitude(user->body()->velocity()), 1.f);
        EXPECT_EQ(fx.scene().FindObjectOfType<CourseHud>()->pedalText->text, "FINISHED");
    }
}

// The course car steers as the race car does: D (or right) to the right, A (or left) to the left.
TEST(CourseFlow, HeldSteeringKeysTurnTheCarTheirWay) {
    for (KeyCode key : {KeyCode::D, KeyCode::A, KeyCode::RightArrow, KeyCode::LeftArrow}) {
        testing_support::SceneFixture fx(1.f / 60.f, 1);
        scenes::RegisterAll(fx.engine());
        PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Course"), 1);
        ASSERT_TRUE(fx.engine().LoadSceneNow("Course"));
        fx.StepSeconds(1.f); // rolling down the start road
        auto* user = fx.scene().FindObjectOfType<CarUserControl>();
        const Vector3 f0 = user->transform().forward(), r0 = user->transform().right();
        const Vector3 p0 = user->transform().position();
        fx.input().KeyEvent(key, true);
        fx.StepSeconds(1.f);
        fx.input().KeyEvent(key, false);
        const float turned = SignedAngle(f0, user->transform().forward(), vec::up);
        const float side = Dot(user->transform().position() - p0, r0);
        const float way = key == KeyCode::D || key == KeyCode::RightArrow ? 1.f : -1.f;
        EXPECT_GT(turned * way, 10.f) << static_cast<int>(key);
        EXPECT_GT(side * way, 0.5f) << static_cast<int>(key);
        // The camera looks the way the car goes and keeps it ahead of it.
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        const Transform& ct = cam->transform();
        const Vector3 toCar = user->transform().position() - ct.position();
        EXPECT_GT(Dot(toCar, ct.forward()), 2.f);
        // ... in the middle of the screen, not slid away against the turn (which made a car turning
        // right look as if it turned left).
        EXPECT_LT(std::fabs(Dot(toCar, ct.right())), 0.6f) << static_cast<int>(key);
    }
}

// A car brought back stands at the gate and says so; one W press sets it off, and the stuck check
// does not throw it back while it is getting going.
TEST(CourseFlow, AfterARescueTheHudAsksForGasAndOneWPressGoes) {
    testing_support::SceneFixture fx(1.f / 60.f, 1);
    scenes::RegisterAll(fx.engine());
    PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Course"), 1);
    ASSERT_TRUE(fx.engine().LoadSceneNow("Course"));
    fx.StepSeconds(2.f);
    auto* user = fx.scene().FindObjectOfType<CarUserControl>();
    auto* hud = fx.scene().FindObjectOfType<CourseHud>();
    ASSERT_TRUE(hud && hud->pedalText);
    const Vector3 gate = user->lastWayPointPosition->transform().position();
    user->body()->SetPosition(user->transform().position() - vec::up * 20.f); // over the edge
    fx.StepSeconds(6.2f); // W comes half a second before a stuck check (every 4 s from 4.7 s)
    EXPECT_EQ(user->rescues(), 1);
    EXPECT_LT(Distance(user->transform().position(), gate), 10.f); // it stands by the gate
    EXPECT_EQ(hud->pedalText->text, "PRESS GAS (W) TO GO");
    fx.input().KeyEvent(KeyCode::W, true);
    fx.Step();
    fx.input().KeyEvent(KeyCode::W, false);
    fx.Step();
    EXPECT_EQ(hud->pedalText->text, "GAS ON");
    fx.StepSeconds(6.f);
    EXPECT_EQ(user->rescues(), 1);
    EXPECT_GT(Distance(user->transform().position(), gate), 15.f);
}

// Left Shift holds the nitro; let go on the pause screen, it is off after the pause too.
TEST(CourseFlow, NitroLetGoOnThePauseScreenIsOff) {
    testing_support::SceneFixture fx(1.f / 60.f, 1);
    scenes::RegisterAll(fx.engine());
    PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Course"), 1);
    ASSERT_TRUE(fx.engine().LoadSceneNow("Course"));
    fx.StepSeconds(1.f);
    auto* user = fx.scene().FindObjectOfType<CarUserControl>();
    InputState& in = fx.input();
    auto press = [&](KeyCode k, bool down) {
        in.KeyEvent(k, down);
        fx.Step();
    };
    press(KeyCode::LeftShift, true);
    EXPECT_TRUE(user->activateNitroVfx);
    press(KeyCode::Escape, true);
    press(KeyCode::Escape, false);
    ASSERT_TRUE(Time::paused());
    press(KeyCode::LeftShift, false);
    press(KeyCode::Escape, true);
    press(KeyCode::Escape, false);
    fx.Step(10);
    EXPECT_FALSE(Time::paused());
    EXPECT_FALSE(user->activateNitroVfx);
}

// The NEXT sign shows while the next way-point is off to a side, not under the pause panel's title.
TEST(CourseFlow, TheNextSignGoesUnderThePausePanel) {
    testing_support::SceneFixture fx(1.f / 60.f, 1);
    scenes::RegisterAll(fx.engine());
    PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Course"), 1);
    ASSERT_TRUE(fx.engine().LoadSceneNow("Course"));
    fx.Step();
    auto* user = fx.scene().FindObjectOfType<CarUserControl>();
    auto* hud = fx.scene().FindObjectOfType<CourseHud>();
    ASSERT_TRUE(user && hud && hud->nextText);
    user->body()->SetRotation(user->transform().rotation() * AngleAxis(120.f, vec::up)); // off to a side
    fx.Step(5);
    const std::string shown = hud->nextText->text;
    EXPECT_NE(shown, "");
    auto press = [&](KeyCode k) {
        fx.input().KeyEvent(k, true);
        fx.Step();
        fx.input().KeyEvent(k, false);
        fx.Step();
    };
    press(KeyCode::Escape);
    ASSERT_TRUE(Time::paused());
    EXPECT_EQ(hud->nextText->text, "");
    press(KeyCode::Escape);
    fx.Step(2);
    EXPECT_EQ(hud->nextText->text, shown);
}

// A car brought back to a gate faces the road beyond it, towards the next gate (after a bend the
// gate itself faces the way it was reached from), and stands upright however it went over the edge
// or into the water.
TEST(CourseFlow, ARescuedCarFacesTheRoadBeyondItsGate) {
    struct Case {
        const char* gate;
        const char* next;
        bool water; // into the water (a collision) rather than over the edge of the land
    };
    const Case cases[] = {
        {"startPosition", "1", false}, {"4", "5", false}, {"5", "6", true}, {"6", "7", false}};
    for (const Case& c : cases) {
        testing_support::SceneFixture fx(1.f / 60.f, 3);
        scenes::RegisterAll(fx.engine());
        PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Course"), 1);
        ASSERT_TRUE(fx.engine().LoadSceneNow("Course"));
        fx.StepSeconds(1.f);
        auto* user = fx.scene().FindObjectOfType<CarUserControl>();
        GameObject* gate = fx.scene().Find(c.gate);
        GameObject* next = fx.scene().Find(c.next);
        ASSERT_TRUE(gate && next);
        user->lastWayPointPosition = Ref<GameObject>(gate);
        const Quaternion tumbled = AngleAxis(70.f, vec::forward) * AngleAxis(130.f, vec::up);
        user->body()->SetRotation(tumbled);
        user->body()->SetPosition(c.water ? Vector3(0.f, -1.f, 216.f)
                                          : user->transform().position() - vec::up * 20.f);
        for (int i = 0; i < 120 && user->rescues() == 0; ++i)
            fx.Step();
        ASSERT_EQ(user->rescues(), 1) << c.gate;
        fx.Step();
        Vector3 road = next->transform().position() - gate->transform().position();
        road.y = 0.f;
        const Transform& car = user->transform();
        EXPECT_GT(Dot(car.forward(), Normalized(road)), 0.97f) << c.gate;
        EXPECT_GT(car.up().y, 0.95f) << c.gate;
    }
}

// In a one-lap race every finisher's lap is its best, whatever happened in it (a car put back on
// the road keeps a marked time, not a blank).
// The results' best lap of a one-lap race is that lap, also for cars that lap on after the finish.
TEST(RaceFlow, InAOneLapRaceEveryFinisherHasABestLap) {
    Race race(true, 5, true, 1);
    race.WaitForStart();
    race.fx.StepSeconds(8.f);
    race.stats().VoidLap(); // as a reset or rewind does: the player's one lap is not clean
    for (int i = 0; i < 60 * 90 && !race.stats().finished; ++i)
        race.fx.Step();
    ASSERT_TRUE(race.stats().finished);
    race.fx.Step();
    EXPECT_FALSE(race.stats().lapClaims[0]);
    race.fx.StepSeconds(40.f); // the computer cars lap on past their finish
    // "m:ss.s", with a * after a lap that was not clean.
    auto seconds = [](const std::string& clock) {
        return 60.f * std::stof(clock.substr(0, clock.find(':'))) +
               std::stof(clock.substr(clock.find(':') + 1));
    };
    int finishers = 0;
    for (int row = 1; row <= 6; ++row) {
        if (race.Result(row, "Time") == "racing") continue;
        ++finishers;
        const std::string best = race.Result(row, "Best");
        ASSERT_NE(best, "-") << race.Result(row, "Name");
        // The one lap is the race less the run from the grid to the line: a lap driven after
        // the finish is not it.
        const float time = seconds(race.Result(row, "Time"));
        EXPECT_LE(seconds(best), time) << race.Result(row, "Name");
        EXPECT_GT(seconds(best), time - 5.f) << race.Result(row, "Name") << " " << best;
    }
    EXPECT_GE(finishers, 2);
}

// A rewind keeps the chase camera at its distance behind the car; a reset during a rewind, and
// one after it, puts the car on the road facing along the race direction, even when all the
// rewind holds faces the wrong way.
TEST(RaceFlow, ResetAfterARewindFacesAlongTheTrack) {
    Race race(false, 0);
    race.WaitForStart();
    KeyDriver keys{race.fx.input()};
    InputState& in = race.fx.input();
    TrackBuilder& track = *race.fx.scene().FindObjectOfType<TrackBuilder>();
    const auto& points = track.newWaypoints();
    const size_t n = points.size();
    auto drive = [&](float seconds, size_t ahead) {
        in.KeyEvent(KeyCode::W, true);
        for (int frame = 0; frame < static_cast<int>(60.f * seconds); ++frame) {
            const size_t here = static_cast<size_t>(track.GetPositionOnTrack(race.car()));
            keys.Steer(race.car().transform(), points[(here + ahead) % n]);
            race.fx.Step();
        }
        in.KeyEvent(KeyCode::W, false);
        keys.Steer(race.car().transform(),
                   race.car().transform().position() + race.car().transform().forward());
    };
    auto press = [&](KeyCode k) {
        in.KeyEvent(k, true);
        race.fx.Step();
        in.KeyEvent(k, false);
    };
    auto alongTrack = [&] {
        const size_t i = static_cast<size_t>(track.GetPositionOnTrack(race.car()));
        const Vector3 dir = points[(i + 1) % n] - points[i];
        const Vector3 f = race.car().transform().forward();
        return Dot(Normalized(Vector3(dir.x, 0.f, dir.z)), Normalized(Vector3(f.x, 0.f, f.z)));
    };
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto cameraGap = [&] { return Distance(cam->transform().position(), race.car().transform().position()); };

    drive(12.f, 3);
    press(KeyCode::T);
    float closest = 1e9f;
    for (int i = 0; i < 120; ++i) {
        race.fx.Step();
        closest = std::min(closest, cameraGap());
    }
    EXPECT_GT(closest, 6.f) << "the camera came onto the car in the rewind";
    TimeController& rewind = *race.fx.scene().FindObjectOfType<TimeController>();
    for (int i = 0; i < 60 * 15 && rewind.isReversing; ++i)
        race.fx.Step();
    ASSERT_FALSE(rewind.isReversing);

    // Turned round and driven the wrong way, so all the rewind holds faces backwards.
    drive(12.f, n - 4);
    press(KeyCode::T);
    race.fx.Step(90);
    press(KeyCode::R);
    race.fx.Step(60 * 4);
    EXPECT_GT(alongTrack(), 0.9f) << "after R during the rewind";
    EXPECT_GT(cameraGap(), 3.f);
    press(KeyCode::R);
    race.fx.Step(60);
    EXPECT_GT(alongTrack(), 0.9f) << "after a second R";
}

// Each lap count keeps its own best race, a damaged stored best reads as none, and after Again
// the HUD's BEST still shows the best lap driven.
TEST(RaceFlow, EachLapCountKeepsItsBestRaceAndBestSurvivesAgain) {
    for (const int laps : {1, 3}) {
        SCOPED_TRACE(laps);
        Race race(true, 0, false, laps);
        const int other = laps == 1 ? 3 : 1;
        shell::prefs::SetRaceBestTime(other, 99'000);
        PlayerPrefs::SetInt(shell::prefs::RaceBestTimeKey(laps), -7); // damaged: no best yet
        race.WaitForStart();
        for (int i = 0; i < 60 * 60 * laps && !race.stats().finished; ++i)
            race.fx.Step();
        ASSERT_TRUE(race.stats().finished);
        race.fx.Step();
        EXPECT_NEAR(shell::prefs::GetRaceBestTime(laps) / 1000.f, race.stats().raceTime, 0.01f);
        EXPECT_EQ(shell::prefs::GetRaceBestTime(other), 99'000);
        const std::string reward = race.fx.scene().Find("RewardText")->GetComponent<Text>()->text;
        EXPECT_NE(reward.find("BEST RACE " + LapClock(race.stats().raceTime)), std::string::npos) << reward;
        EXPECT_NE(reward.find("NEW!"), std::string::npos) << reward;
        const float bestLap = race.stats().bestLap();
        const float raceTime = race.stats().raceTime;
        ASSERT_GT(bestLap, 0.f);

        race.fx.scene().Find("AgainButton")->GetComponent<Button>()->Click();
        race.fx.Step(2);
        ASSERT_FALSE(race.stats().finished); // a new race
        const std::string hud = race.fx.scene().Find("LapText")->GetComponent<Text>()->text;
        EXPECT_NE(hud.find("BEST " + LapClock(bestLap)), std::string::npos) << hud;
        const std::string grid =
            race.fx.scene().FindIncludingInactive("RaceBestText")->GetComponent<Text>()->text;
        EXPECT_NE(grid.find(LapClock(raceTime)), std::string::npos) << grid; // the grid shows the best race
    }
}

// With a player at the controls the grid waits for GO, so LAPS and CARS can be set first (however
// long the choosing takes); GO is the button or the gas, and the set-up leaves the road. Left
// alone, the lights start by themselves once the wait is up.
TEST(RaceFlow, TheGridWaitsForGoAndStartsByItselfWhenLeftAlone) {
    enum class Go { Button, W, Nobody };
    for (const Go go : {Go::Button, Go::W, Go::Nobody}) {
        SCOPED_TRACE(static_cast<int>(go));
        Race race(false, 2);
        RaceDirector& d = race.director();
        race.fx.StepSeconds(4.f);
        ASSERT_EQ(d.phase(), RaceDirector::Phase::Grid);
        EXPECT_EQ(d.lightsOn(), 0);
        EXPECT_EQ(race.fx.scene().Find("RaceMessage")->GetComponent<Text>()->text, "PRESS GO");
        EXPECT_TRUE(race.fx.scene().Find("GoButton")->activeInHierarchy());
        float waited = 4.f;
        if (go != Go::Nobody) {
            race.fx.scene().Find("LapsButton")->GetComponent<Button>()->Click(); // 3 -> 5
            race.fx.StepSeconds(d.idleStartSeconds + 1.f);
            waited += d.idleStartSeconds + 1.f;
            EXPECT_TRUE(d.waitingForGo());
            EXPECT_EQ(d.lightsOn(), 0);
            EXPECT_EQ(race.stats().lapTarget, 5);
            if (go == Go::Button) {
                race.fx.scene().Find("GoButton")->GetComponent<Button>()->Click();
                race.fx.Step();
            } else {
                race.fx.input().KeyEvent(KeyCode::W, true);
                race.fx.Step();
                race.fx.input().KeyEvent(KeyCode::W, false);
            }
            EXPECT_FALSE(d.waitingForGo());
            EXPECT_FALSE(race.fx.scene().FindIncludingInactive("RaceSetup")->activeSelf());
        }
        int frames = 0;
        while (d.phase() == RaceDirector::Phase::Grid && frames < 60 * 20) {
            race.fx.Step();
            ++frames;
        }
        ASSERT_EQ(d.phase(), RaceDirector::Phase::Racing);
        const float lights = d.readySeconds + 3.f * d.lightSeconds;
        const float expected = go == Go::Nobody ? d.idleStartSeconds - waited + lights : lights;
        EXPECT_NEAR(frames / 60.f, expected, 0.1f);
    }
}

// WRONG WAY is for a car going round the track the wrong way, not for one that backs up: reversing
// down the straight, backing off the barrier it ran into, or a car spun about that reverses on
// round the right way never shows it. Turned about and driven on, it shows, and stays while the
// car stands there facing the wrong way.
TEST(RaceFlow, WrongWayShowsOnlyForACarGoingRoundTheWrongWay) {
    struct Case {
        const char* name;
        float turn;       // degrees the car is turned on the grid first
        bool intoBarrier; // then driven into the barrier, at right angles to the road
        KeyCode pedal;    // then held for six seconds
        bool shows;
    };
    const Case cases[] = {
        {"reversing down the straight", 0.f, false, KeyCode::S, false},
        {"backing off a barrier", 90.f, true, KeyCode::S, false},
        {"spun about, reversing on round", 180.f, false, KeyCode::S, false},
        {"turned about, driving on", 180.f, false, KeyCode::W, true},
    };
    for (const Case& c : cases) {
        Race race(false, 0);
        race.WaitForStart();
        InputState& in = race.fx.input();
        GameObject& car = race.car();
        GameObject& sign = *race.fx.scene().FindIncludingInactive("WrongWay");
        car.GetComponent<Rigidbody>()->SetRotation(car.transform().rotation() * AngleAxis(c.turn, vec::up));
        race.fx.Step();
        if (c.intoBarrier) {
            in.KeyEvent(KeyCode::W, true);
            race.fx.StepSeconds(4.f);
            in.KeyEvent(KeyCode::W, false);
            race.fx.StepSeconds(1.f);
        }
        const Vector3 from = car.transform().position();
        in.KeyEvent(c.pedal, true);
        bool shown = false;
        for (int frame = 0; frame < 60 * 6; ++frame) {
            race.fx.Step();
            shown = shown || sign.activeSelf();
        }
        in.KeyEvent(c.pedal, false);
        ASSERT_GT(Distance(car.transform().position(), from), 20.f) << c.name;
        EXPECT_EQ(shown, c.shows) << c.name;
        if (!c.shows) continue;
        in.KeyEvent(KeyCode::Space, true);
        race.fx.StepSeconds(5.f);
        EXPECT_LT(std::fabs(car.GetComponent<carController>()->currSpeed), 1.f);
        EXPECT_TRUE(sign.activeSelf()) << c.name << ", standing";
    }
}

// The grid's set-up buttons are thumb-sized on every screen, upright too (they once shrank to a
// quarter of a thumb there with the HUD's wide reference), on screen and apart; the results table
// fills most of the width.
TEST(RaceFlow, TheGridSetUpButtonsAndTheResultsAreSizedForEveryScreen) {
    const std::pair<int, int> screens[] = {{1280, 720}, {800, 600}, {540, 1170}};
    for (auto [w, h] : screens) {
        Race race(false, 0);
        race.fx.input().SetScreenSize(w, h);
        race.fx.Step();
        std::vector<Rect> rects;
        for (const char* name : {"LapsButton", "StrengthButton", "GoButton"}) {
            GameObject* button = race.fx.scene().Find(name);
            ASSERT_NE(button, nullptr) << name;
            const Rect r = button->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_GE(r.size.y, 48.f) << name << " at " << w << "x" << h;
            EXPECT_GE(r.size.x, 150.f) << name << " at " << w << "x" << h;
            EXPECT_TRUE(r.min.x >= 0.f && r.min.y >= 0.f && r.min.x + r.size.x <= w &&
                        r.min.y + r.size.y <= h)
                << name << " at " << w << "x" << h;
            for (const Rect& o : rects)
                EXPECT_FALSE(r.min.x < o.min.x + o.size.x && o.min.x < r.min.x + r.size.x &&
                             r.min.y < o.min.y + o.size.y && o.min.y < r.min.y + r.size.y)
                    << name << " overlaps at " << w << "x" << h;
            rects.push_back(r);
        }
        // The results table too: most of an upright phone's width, not a third of it.
        GameObject* results = race.fx.scene().FindIncludingInactive("ResultsPanel");
        ASSERT_NE(results, nullptr);
        const Rect table = results->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(table.size.x, std::min(0.7f * static_cast<float>(w), 540.f)) << w << "x" << h;
        EXPECT_LE(table.size.x, static_cast<float>(w)) << w << "x" << h;
    }
}

// Held upright, the lap line, the keys and the place read at a thumb's length (24 px type or
// more), in the sky above the road, clear of each other and of every control.
TEST(RaceFlow, UprightTheHudTextReadsAndCoversNoControl) {
    for (const auto& screen : testing_support::UprightScreens()) {
        SCOPED_TRACE(screen.what);
        Race race(false, 1);
        race.fx.input().SetScreenSize(screen.width, screen.height);
        race.WaitForStart();
        race.fx.StepSeconds(1.f);
        Scene& sc = race.fx.scene();
        std::vector<std::pair<const char*, Rect>> texts;
        for (const char* name : {"LapText", "Help", "RacePosition"}) {
            GameObject* o = sc.Find(name);
            ASSERT_NE(o, nullptr) << name;
            const float px = static_cast<float>(o->GetComponent<Text>()->fontSize) *
                             o->GetComponentInParent<Canvas>()->ScaleFactor();
            EXPECT_GE(px, 24.f) << name;
            const Rect r = testing_support::ScreenRectOf(sc, name);
            EXPECT_GE(r.min.y, 0.7f * static_cast<float>(screen.height))
                << name << " comes down over the road";
            EXPECT_TRUE(testing_support::Inside(
                r, Rect{{0.f, 0.f}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}}))
                << name;
            for (const auto& [other, o2] : texts)
                EXPECT_FALSE(testing_support::Overlaps(r, o2)) << name << " over " << other;
            for (const char* control :
                 {"GasPedal", "BrakePedal", "RewindBtn", "PauseButton", "MiniMap", "Speedo"})
                EXPECT_FALSE(testing_support::Overlaps(r, testing_support::ScreenRectOf(sc, control)))
                    << name << " over " << control;
            texts.emplace_back(name, r);
        }
    }
}

TEST(CourseFlow, UprightTheHudTextReadsAndCoversNoControl) {
    for (const auto& screen : testing_support::UprightScreens()) {
        SCOPED_TRACE(screen.what);
        testing_support::SceneFixture fx(1.f / 60.f, 1);
        scenes::RegisterAll(fx.engine());
        PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Course"), 1);
        fx.input().SetScreenSize(screen.width, screen.height);
        ASSERT_TRUE(fx.engine().LoadSceneNow("Course"));
        fx.StepSeconds(1.f);
        Scene& sc = fx.scene();
        for (const char* name : {"StatusText", "Help", "NextText"}) {
            GameObject* o = sc.Find(name);
            ASSERT_NE(o, nullptr) << name;
            EXPECT_GE(static_cast<float>(o->GetComponent<Text>()->fontSize) *
                          o->GetComponentInParent<Canvas>()->ScaleFactor(),
                      24.f)
                << name;
            const Rect r = testing_support::ScreenRectOf(sc, name);
            for (const char* control : {"AccelBtn", "BrakeBtn", "NitroBtn", "PauseButton", "CourseDash"})
                EXPECT_FALSE(testing_support::Overlaps(r, testing_support::ScreenRectOf(sc, control)))
                    << name << " over " << control;
        }
    }
}
