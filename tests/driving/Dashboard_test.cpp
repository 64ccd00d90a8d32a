// The dashboard's digits, gear letter, needle aim and boost bar.
#include <gtest/gtest.h>

#include <cmath>

#include "driving/Dashboard.h"
#include "driving/carController.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using namespace driving;

namespace {
// Builds a speedometer, a needle and a boost bar that all read one shared car controller. A test
// writes the car's state directly, steps a frame, and reads the text, angle or fill that the
// widgets made of it. As nothing drives the car, the values written are the ones shown.
struct DashRig {
    testing_support::SceneFixture fx;
    carController* car = nullptr;
    speedoMeter* speedo = nullptr;
    tachometer* tacho = nullptr;
    Image* bar = nullptr;
    DashRig() {
        fx.Build([&](Scene& s) {
            car = &s.Spawn("Car").Add<carController>(); // no body: only its state is read
            auto& canvas = s.Spawn("Canvas");
            canvas.Add<Canvas>();
            auto& sp = canvas.Child("Speedo");
            // The labels are made before the speedometer is added. It is not handed them here, yet
            // the tests read them through its own digit and gear fields.
            for (const char* n : {"D0", "D1", "D2", "Gear"})
                sp.Child(n).Add<Text>();
            speedo = &sp.Add<speedoMeter>();
            speedo->cc = Ref<carController>(car);
            tacho = &canvas.Child("Needle").Add<tachometer>();
            tacho->cc = Ref<carController>(car);
            auto& b = canvas.Child("Nitro");
            bar = &b.Add<Image>();
            b.Add<NitrousBarScript>().car = Ref<carController>(car);
        });
    }
};
} // namespace

// The display has three places: 7 is padded to 007, 1234 loses its thousands and shows 234, and
// -45 shows its size alone, with the gear letter R telling the direction.
TEST(Dashboard, SpeedDigitsAndGearLetter) {
    struct Case {
        float speed;
        int gear;
        const char* digits;
        const char* gearText;
    } cases[] = {{123, 3, "123", "3"}, {7, 0, "007", "N"}, {-45, -1, "045", "R"}, {1234, 6, "234", "6"}};
    for (const Case& k : cases) {
        DashRig rig;
        rig.car->currSpeed = k.speed;
        rig.car->gearNum = k.gear;
        rig.fx.Step();
        // Joined from the left, so digit0 holds the hundreds and digit2 the units.
        std::string shown = rig.speedo->digit0->text + rig.speedo->digit1->text + rig.speedo->digit2->text;
        EXPECT_EQ(shown, k.digits) << k.speed;
        EXPECT_EQ(rig.speedo->gear->text, k.gearText);
    }
}

// The clamped rpm gives 6500 / 6500 = 1, whose arcsine is 1.5708. Gear 3 adds the correction as it
// is, while gears 1 and -1 both end at an offset of 25, from corrections of -40 and 10.
TEST(Dashboard, NeedleAimsAtTheArcsineOfTheRpmPlusItsOffset) {
    struct Case {
        int gear;
        float correction, expectOffset;
    } cases[] = {{1, -40.f, 25.f}, {-1, 10.f, 25.f}, {3, 10.f, 10.f}};
    for (const Case& k : cases) {
        DashRig rig;
        rig.tacho->maxInput = 6500.f;
        rig.tacho->rotationSpeed = 400.f; // reaches its aim at once
        rig.tacho->correction = k.correction;
        rig.car->maxGearChangeRPM = 6500.f;
        rig.car->engineRPM = 9000.f; // clamped to the rev limit = maxInput
        rig.car->gearNum = k.gear;
        rig.fx.Step();
        EXPECT_NEAR(rig.tacho->WantedDegrees(), 1.5708f + k.expectOffset, 1e-3f);
        float z = rig.tacho->transform().localEulerAngles().z;
        EXPECT_NEAR(z, 1.5708f + k.expectOffset, 1e-2f) << k.gear;
    }
    // A scale shorter than the rev limit gives no NaN needle.
    DashRig rig;
    // 6000 / 1000 = 6 lies outside the -1 to 1 range of the arcsine, which would return NaN. The
    // check asks for a finite rotation and sets no particular angle.
    rig.tacho->maxInput = 1000.f;
    rig.car->maxGearChangeRPM = 6500.f;
    rig.car->engineRPM = 6000.f;
    rig.fx.Step();
    EXPECT_TRUE(IsFinite(rig.tacho->transform().localRotation()));
}

TEST(Dashboard, NeedleTurnsAtMostRotationSpeedDegreesPerFrame) {
    DashRig rig;
    rig.tacho->multiplier = 60.f; // a full scale is 94 degrees
    rig.tacho->maxInput = 6500.f;
    rig.tacho->rotationSpeed = 5.f;
    rig.car->maxGearChangeRPM = 6500.f;
    rig.car->engineRPM = 6500.f;
    rig.car->gearNum = 3;
    // The aim lies far beyond 5 degrees, so a single frame from rest must stop exactly at the
    // limit.
    rig.fx.Step();
    EXPECT_NEAR(rig.tacho->transform().localEulerAngles().z, 5.f, 1e-2f);
}

TEST(Dashboard, BoostBarFillsWithTheMeter) {
    DashRig rig;
    rig.car->boostAmt = 50.f;
    rig.fx.Step();
    // A full meter is 100, so 50 fills half of the bar.
    EXPECT_FLOAT_EQ(rig.bar->fillAmount, 0.5f);
}
