// The player's drive of the kit's arcade car: button states, way-points, rescues, camera.
#include <gtest/gtest.h>

#include <cmath>

#include "driving/CarUserControl.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/physics/PhysicsTypes.h"
#include "engine_interface/render/Camera.h"
#include "tests/driving/DrivingRig.h"

using namespace eng;
using driving::CarUserControl;

namespace {

// Puts an arcade car with its player control on flat ground, beside a canvas with two buttons and
// a row of four trigger way-points. The tests press buttons, send keys or call the control's own
// methods and callbacks, step the scene, and read the outcome from the car controller, the body or
// the last way-point. A control takes effect on the next step, so the tests step between an action
// and the check of the car's inputs. The camera test at the end builds its own small scene
// instead.
struct ArcadeRig {
    testing_support::SceneFixture fx{0.02f}; // one physics step per frame
    scenes::ArcadeCarParts car;
    CarUserControl* user = nullptr;
    Button* brakeBtn = nullptr;
    PointerEvents* accel = nullptr;
    std::vector<GameObject*> wayPoints; // "startPosition", "1", "2", "3"

    ArcadeRig() {
        fx.Build([&](Scene& s) {
            driving_test::FlatGround(s);
            car = scenes::BuildArcadeCar(s, "Car", {0.f, 0.2f, 0.f}, 0.f, Color::Blue());
            user = &car.root->Add<CarUserControl>();
            auto& canvas = s.Spawn("Canvas");
            canvas.Add<Canvas>();
            auto& a = canvas.Child("AccelBtn");
            a.Add<RectTransform>();
            a.Add<Image>();
            auto& b = canvas.Child("BrakeBtn");
            b.Add<RectTransform>();
            b.Add<Image>();
            brakeBtn = &b.Add<Button>();
            const char* names[] = {"startPosition", "1", "2", "3"};
            for (int i = 0; i < 4; ++i) {
                // The way-points stand at z 0, 40, 80 and 120 and are yawed by 0, 10, 20 and 30
                // degrees, so the car's position tells which one it was returned to and its
                // heading tells whether the way-point's rotation came along.
                auto& w =
                    s.Spawn(names[i]).Tag("wayPoint").At({0.f, 1.f, 40.f * i}).Rot({0.f, 10.f * i, 0.f});
                w.Add<BoxCollider>(Vector3(10.f, 4.f, 1.f)).SetIsTrigger(true);
                wayPoints.push_back(&w);
            }
        });
        // The scene must run a step before the lookup below: the PointerEvents component is not
        // added here but by the control.
        fx.Step();
        accel = fx.scene().Find("AccelBtn")->GetComponent<PointerEvents>();
    }
    // Hands the way-point's collider straight to the trigger callback, so the car does not have to
    // drive there and stays where it is unless the control moves it. The index equals the
    // way-point's number, with 0 for the start, and must be 0 to 3.
    void Pass(int i) { user->OnTriggerEnter(*wayPoints[static_cast<size_t>(i)]->GetComponent<Collider>()); }
};

} // namespace

TEST(CarUserControl, ButtonsSwitchBetweenFullThrottleFullBrakeAndCoasting) {
    ArcadeRig rig;
    ASSERT_NE(rig.accel, nullptr); // registered on the accelerate button by the control itself
    rig.fx.Step();
    EXPECT_FLOAT_EQ(rig.car.car->acceleratorInput(), 1.f); // full throttle with no press
    rig.brakeBtn->Click();
    rig.fx.Step(5);
    EXPECT_FLOAT_EQ(rig.car.car->footBrakeInput(), 1.f);
    EXPECT_FLOAT_EQ(rig.car.car->acceleratorInput(), 0.f);
    // Runs the registered handlers directly, without a pointer position or a hit test on the
    // canvas.
    for (auto& f : rig.accel->onPointerDown)
        f();
    rig.fx.Step();
    EXPECT_FLOAT_EQ(rig.car.car->acceleratorInput(), 1.f);
    EXPECT_FLOAT_EQ(rig.car.car->footBrakeInput(), 0.f);
    // Coasting: the car controller gets nothing at all, not even steering.
    rig.user->deaccelerate();
    // Counting the calls shows more than reading the inputs would: a call that passed zeros would
    // still raise the count.
    int calls = rig.car.car->driveCalls();
    rig.fx.input().KeyEvent(KeyCode::D, true);
    rig.fx.Step(10);
    EXPECT_EQ(rig.car.car->driveCalls(), calls);
    // Braking from coasting stays without drive until accelerate.
    rig.brakeBtn->Click();
    calls = rig.car.car->driveCalls();
    rig.fx.Step(3);
    EXPECT_EQ(rig.car.car->driveCalls(), calls);
    rig.user->accelerate();
    rig.fx.Step();
    EXPECT_FLOAT_EQ(rig.car.car->acceleratorInput(), 1.f);
    // D is still held from the coasting part, so the first driven step carries full steering along
    // with the throttle.
    EXPECT_FLOAT_EQ(rig.car.car->steering(), 1.f);
}

TEST(CarUserControl, AMinuteOfEveryControlKeepsTheCarFinite) {
    ArcadeRig rig;
    // 3000 frames of 0.02 s make 60 s of simulated time.
    for (int i = 0; i < 60 * 50; ++i) {
        // Each control is repeated for 97 frames, so frames 0 to 96 accelerate, 97 to 193 brake,
        // and the cycle starts again at frame 485. The steering key changes every 40 frames, which
        // does not divide 97, so the two keep meeting in new combinations.
        switch ((i / 97) % 5) {
        case 0:
            rig.user->accelerate();
            break;
        case 1:
            rig.brakeBtn->Click();
            break;
        case 2:
            rig.user->deaccelerate();
            break;
        case 3:
            rig.user->activateNitro();
            break;
        case 4:
            rig.user->deactivateNitro();
            break;
        }
        rig.fx.input().KeyEvent(KeyCode::A, (i / 40) % 2 == 0);
        rig.fx.Step();
        // The assertions stop at the first bad frame and print its number. Once a NaN is in the
        // state it spreads, and later frames would no longer point to the cause.
        ASSERT_TRUE(IsFinite(rig.car.root->transform().position())) << i;
        ASSERT_TRUE(IsFinite(rig.car.root->transform().rotation())) << i;
        ASSERT_TRUE(IsFinite(rig.car.body->velocity())) << i;
        for (auto& w : rig.car.car->wheels)
            ASSERT_TRUE(std::isfinite(w->motorTorque) && std::isfinite(w->brakeTorque)) << i;
    }
}

TEST(CarUserControl, WayPointsOnlyMoveForwardAndABackwardPassReturnsTheCar) {
    ArcadeRig rig;
    rig.Pass(0);
    EXPECT_EQ(rig.user->lastWayPointPosition->name, "startPosition");
    rig.Pass(2); // from the start any numbered way-point is taken
    EXPECT_EQ(rig.user->lastWayPointPosition->name, "2");
    rig.Pass(1); // behind the last: brought back to "2"
    EXPECT_EQ(rig.user->lastWayPointPosition->name, "2");
    EXPECT_NEAR(rig.car.root->transform().position().z, 80.f, 1e-3f);
    rig.Pass(3);
    EXPECT_EQ(rig.user->lastWayPointPosition->name, "3");
    // Just the backward pass to "1" counts as a rescue; the three forward passes leave the counter
    // alone.
    EXPECT_EQ(rig.user->rescues(), 1);
    // A way-point that is not named by a number is passed over.
    rig.wayPoints[1]->name = "one";
    rig.Pass(1);
    EXPECT_EQ(rig.user->lastWayPointPosition->name, "3");
}

// Put back by a rescue surface the car faces the road on to the next way-point, whichever way it
// went in (keeping its heading put a car that slid into a wall back facing the wall again).
TEST(CarUserControl, RescueSurfacesPutTheCarOnTheLastWayPointFacingTheNext) {
    struct Case {
        const char* name;
        const char* tag;
        bool moved;
    } cases[] = {{"WaterPlane", "Untagged", true},
                 {"Rescue", "Untagged", true},
                 {"Terrain", "Untagged", true},
                 {"Terrain", "CarAi", false},
                 {"Wall", "Untagged", false}};
    for (const Case& k : cases) {
        ArcadeRig rig;
        for (size_t i = 1; i < rig.wayPoints.size(); ++i)
            rig.user->course.emplace_back(rig.wayPoints[i]);
        rig.Pass(2);
        rig.car.body->SetRotation(AngleAxis(90.f, vec::up)); // slid in sideways
        auto& other = rig.fx.scene().Spawn(k.name).Tag(k.tag);
        Collision c;
        c.gameObject = &other;
        rig.user->OnCollisionEnter(c);
        EXPECT_EQ(rig.car.body->position().z > 60.f, k.moved) << k.name << " " << k.tag;
        if (k.moved) {
            // Way-point "2" itself is turned 20 degrees; the road on to "3" runs straight along z.
            EXPECT_GT((rig.car.body->rotation() * vec::forward).z, 0.999f) << k.name;
        }
    }
}

TEST(CarUserControl, ChaseCameraCoversItsShareOfTheGapPerStep) {
    testing_support::SceneFixture fx(0.02f);
    driving::cameraController* cam = nullptr;
    fx.Build([&](Scene& s) {
        auto& target = s.Spawn("Target").At({0.f, 0.f, 100.f});
        cam = &s.Spawn("Cam").Add<driving::cameraController>();
        cam->target = Ref<GameObject>(&target);
        cam->dist = 10.f;
        cam->height = 0.f;
        cam->lookUp = 0.f;
    });
    fx.Step(); // wanted: (0, 0, 90)
    // The camera starts at the origin and covers 4 % of the gap: 90 * 0.04 = 3.6.
    EXPECT_NEAR(cam->transform().position().z, 90.f * 0.04f, 1e-3f);
    fx.Step();
    // The second step takes its share of what is left, 86.4 * 0.04 = 3.456, and ends at 7.056. The
    // camera therefore closes in ever more slowly rather than at a fixed speed.
    EXPECT_NEAR(cam->transform().position().z, 3.6f + (90.f - 3.6f) * 0.04f, 1e-3f);
}
