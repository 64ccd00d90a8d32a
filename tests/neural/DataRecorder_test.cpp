// The sensor fan, the avoidance factor, the write gates and the training file's lines.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "driving/carController.h"
#include "engine_interface/core/Transform.h"
#include "engine_interface/physics/Physics.h"
#include "neural/DataRecorder.h"
#include "neural/NeuralBrain.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using neural::DataRecorder;

namespace {

// Each test passes its own name, so tests do not overwrite each other's files in the build
// directory.
std::string TempPath(const std::string& name) {
    return std::string(GAME_BINARY_DIR) + "/drive-recorder-" + name + ".txt";
}

// Binary mode keeps any carriage return visible to the format test. A final newline adds no empty
// entry, so the size of the result is the number of lines written.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

// A recorder on a car-state holder (no body), its sensor at the origin looking along +z with the
// left marker `halfAngle` degrees to the left; optional walls ahead.
struct RecorderRig {
    testing_support::SceneFixture fx;
    DataRecorder* rec = nullptr;
    driving::carController* car = nullptr;
    // Everything is placed before the first step, so the recorder finds its sensor, markers and
    // walls when it starts.
    RecorderRig(float halfAngle, bool obstacleWall, bool plainWallInFront = false) {
        fx.Build([&](Scene& s) {
            auto& o = s.Spawn("Car");
            car = &o.Add<driving::carController>();
            auto& sensor = o.Child("Sensor", {0.f, 1.f, 0.f});
            sensor.Child("Origin");
            sensor.Child("Emitter");
            float a = halfAngle * kDeg2Rad;
            // At 45 degrees the marker sits about 3.54 to the left and 3.54 ahead of the sensor.
            // The scan takes its width from this angle.
            sensor.Child("Left", {-5.f * std::sin(a), 0.f, 5.f * std::cos(a)});
            rec = &o.Add<DataRecorder>();
            rec->sensor = Ref<GameObject>(&sensor);
            rec->maxSensorRange = 40.f;
            rec->sensorRotationAmount = 10.f;
            // A frequency of 1 makes every frame eligible for writing, so the other gates can be
            // tested alone.
            rec->dataCaptureFrequency = 1.f;
            if (obstacleWall) {
                // The wall is 1 thick and centred at z 6, so rays meet its near face at 5.5. Its
                // width of 40 catches even the outermost rays.
                auto& w = s.Spawn("Wall").Tag("Drel_obstacle").At({0.f, 1.f, 6.f}).Scale({40.f, 4.f, 1.f});
                w.Add<BoxCollider>();
            }
            if (plainWallInFront) {
                // Its near face is at z 2.5 and it carries no obstacle tag, so every ray meets it
                // before the wall behind.
                auto& w = s.Spawn("Fence").At({0.f, 1.f, 3.f}).Scale({40.f, 4.f, 1.f});
                w.Add<BoxCollider>();
            }
        });
        fx.Step();
    }
};

} // namespace

// The fan spans twice the half angle in steps of 10 degrees. For 45 that is 90 degrees: nine rays
// from 0 to 80, with the tenth slot left empty because the far edge itself is not scanned. For
// 47.5 the 95 degrees leave room for a ray at 90, so all ten slots fill. At 0 there is one slot
// and no ray.
TEST(DataRecorder, FanSizeAndFilledSlots) {
    struct Case {
        float halfAngle;
        int size;
        int filled; // slots the scan reaches
    } cases[] = {{45.f, 10, 9}, {47.5f, 10, 10}, {0.f, 1, 0}};
    for (const Case& k : cases) {
        RecorderRig rig(k.halfAngle, true);
        EXPECT_EQ(rig.rec->size(), k.size) << k.halfAngle;
        const auto& v = rig.rec->StoreCurrentScenario();
        ASSERT_EQ(static_cast<int>(v.size()), k.size);
        for (int i = 0; i < k.size; ++i)
            EXPECT_EQ(v[static_cast<size_t>(i)] > 0.0, i < k.filled)
                << k.halfAngle << " slot " << i << " " << v[static_cast<size_t>(i)];
        if (k.filled == 0) {
            // With no ray cast, an average taken over the rays would divide by zero; it must come
            // out as 0.
            EXPECT_EQ(rig.rec->avgObstacleDensity, 0.f);
        }
        // Leftmost first: the outer rays see the wall further off and wider, so weaker.
        if (k.filled > 2) {
            // For the 45 degree fan the first ray runs about 7.8 to the wall at 45 degrees, while
            // slot 4 runs about 5.5 at 5 degrees. The factor falls with both angle and distance.
            EXPECT_LT(v[0], v[static_cast<size_t>(k.filled / 2)]);
        }
    }
}

TEST(DataRecorder, AvoidanceFactorAndItsCap) {
    RecorderRig rig(45.f, false);
    // Only the hit point is filled in, so the factor has to follow from that point and the sensor
    // alone.
    RaycastHit hit;
    const Vector3 origin{0.f, 1.f, 0.f};
    hit.point = origin + AngleAxis(10.f, vec::up) * Vector3(0.f, 0.f, 10.f);
    EXPECT_NEAR(rig.rec->CalculateAvoidanceFactor(hit), 1.f, 1e-3f); // 1000 / (10 * 10^2)
    hit.point = origin + Vector3(0.f, 0.f, 7.f);                     // dead ahead
    // The angle is 0 here, so the formula would divide by zero; the cap takes the place of an
    // infinite value.
    EXPECT_EQ(rig.rec->CalculateAvoidanceFactor(hit), DataRecorder::kMaxAvoidanceFactor);
    hit.point = origin; // touching
    // Here the distance is 0 as well and the direction has no angle at all, so the result only has
    // to be finite, since one NaN would spoil a whole training line.
    EXPECT_TRUE(std::isfinite(rig.rec->CalculateAvoidanceFactor(hit)));
}

// A ray ends at the first thing it meets. An untagged fence therefore hides the obstacle behind it
// and contributes nothing itself.
TEST(DataRecorder, OnlyObstaclesCount) {
    RecorderRig rig(47.5f, true, true); // a plain fence stands in front of the obstacle wall
    for (double v : rig.rec->StoreCurrentScenario())
        EXPECT_EQ(v, 0.0);
}

TEST(DataRecorder, WriteGates) {
    // The refused rows each break one condition of the first: the rounded steer, the key, or the
    // speed, which must be above 40 and not equal to it. The last row shows that captureZeroes
    // lifts the demand for a key and a non-zero steer.
    struct Case {
        const char* what;
        float speed, steer;
        KeyCode key;
        bool captureZeroes;
        bool writes;
    } cases[] = {
        {"steering with A above 40", 50.f, 5.f, KeyCode::A, false, true},
        {"steering with D", 50.f, -7.f, KeyCode::D, false, true},
        {"steer rounds to 0", 50.f, 0.4f, KeyCode::A, false, false},
        {"no steering key", 50.f, 5.f, KeyCode::W, false, false},
        {"at 40", 40.f, 5.f, KeyCode::A, false, false},
        {"zeroes captured", 50.f, 0.f, KeyCode::None, true, true},
    };
    for (const Case& k : cases) {
        // A fresh rig for each case keeps held keys and line counts from carrying over.
        RecorderRig rig(47.5f, false);
        rig.rec->writeDirectory = TempPath("gates");
        rig.rec->captureZeroes = k.captureZeroes;
        rig.car->currSpeed = k.speed;
        rig.car->steerAngle = k.steer;
        if (k.key != KeyCode::None) rig.fx.input().KeyEvent(k.key, true);
        rig.rec->writeCheck = true;
        rig.fx.Step(3);
        // This closes the file, so that buffered lines are on disk before they are counted.
        rig.rec->OnQuitApplication();
        EXPECT_EQ(rig.rec->writeCount > 0, k.writes) << k.what;
        // All cases share one file name, so the counts agree only if each recorder starts the file
        // afresh instead of appending.
        EXPECT_EQ(static_cast<int>(Lines(TempPath("gates")).size()), rig.rec->writeCount) << k.what;
    }
    // Only frames whose number is a multiple of the capture frequency.
    RecorderRig rig(47.5f, false);
    rig.rec->writeDirectory = TempPath("frequency");
    rig.rec->dataCaptureFrequency = 3.f;
    rig.rec->captureZeroes = true;
    rig.car->currSpeed = 60.f;
    rig.rec->writeCheck = true;
    rig.fx.Step(9);
    // Any nine frames in a row contain exactly three multiples of 3, so the frame number at which
    // writing began does not matter.
    EXPECT_EQ(rig.rec->writeCount, 3);
}

TEST(DataRecorder, TheFileClosesAfter40001Lines) {
    RecorderRig rig(47.5f, false);
    rig.rec->writeDirectory = TempPath("limit");
    rig.rec->captureZeroes = true;
    rig.car->currSpeed = 60.f;
    rig.rec->writeCheck = true;
    rig.fx.Step();
    EXPECT_EQ(rig.rec->writeCount, 1);
    // Setting the counter by hand avoids running 40000 frames. The next line is still written and
    // takes the count to 40001, and only then does the file close.
    rig.rec->writeCount = DataRecorder::kLineLimit; // as if 40000 lines were written
    rig.fx.Step();
    EXPECT_EQ(rig.rec->writeCount, 40001);
    EXPECT_FALSE(rig.rec->fileOpen());
    rig.fx.Step(5);
    EXPECT_EQ(rig.rec->writeCount, 40001);
    // One line came from the first step and one from the step that passed the limit.
    EXPECT_EQ(Lines(TempPath("limit")).size(), 2u); // nothing after the close
}

TEST(DataRecorder, LinesReadBackExactlyByTheBrain) {
    RecorderRig rig(47.5f, true);
    rig.rec->writeDirectory = TempPath("format");
    rig.car->currSpeed = 60.f;
    // The half goes to the even neighbour, -12; rounding away from zero would give -13.
    rig.car->steerAngle = -12.5f; // rounds to -12
    rig.fx.input().KeyEvent(KeyCode::A, true);
    rig.rec->writeCheck = true;
    rig.fx.Step(2);
    rig.rec->OnQuitApplication();
    const std::vector<double> scan = rig.rec->hValues();
    auto lines = Lines(TempPath("format"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 4), "-12,");
    // The steer comes first and each scan value follows a comma, so there are as many commas as
    // slots and none at the end.
    EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), ','), rig.rec->size());
    EXPECT_EQ(lines[0].find('\r'), std::string::npos);

    testing_support::SceneFixture fx;
    neural::NeuralBrain* brain = nullptr;
    fx.Build([&](Scene& s) { brain = &s.Spawn("Brain").Add<neural::NeuralBrain>(); });
    brain->readPath = TempPath("format");
    // The brain's settings must match the file, two lines of one steer and size() values, and must
    // be in place before Initiallize reads it.
    brain->numSamples = 2;
    brain->numInputs = rig.rec->size();
    // A divisor or factor of 1 leaves the values unscaled, which makes the exact comparison below
    // possible.
    brain->normalizingValue = 1.0;
    brain->Initiallize(0);
    ASSERT_EQ(brain->dataSets.size(), 2u);
    // Steer from -30 to 30 is mapped onto 0 to 1, so -12 becomes 18 / 60 = 0.3.
    EXPECT_DOUBLE_EQ(brain->dataSets[0].Targets[0], (-12.0 + 30.0) / 60.0);
    // The second line holds the last scan. Equality without a tolerance requires the file to carry
    // enough digits to restore each double.
    for (size_t i = 0; i < scan.size(); ++i)
        EXPECT_EQ(brain->dataSets[1].Values[i], scan[i]) << i; // bit for bit
}

TEST(DataRecorder, AFileThatCannotBeMadeIsToldOnceAndTriedAgainAfterAToggle) {
    const std::string blocker = TempPath("not-a-folder");
    std::ofstream(blocker) << "a file where the folder should be\n";
    RecorderRig rig(47.5f, false);
    rig.rec->writeDirectory = blocker + "/sub/TrainingData.txt";
    rig.rec->captureZeroes = true;
    rig.car->currSpeed = 60.f;
    rig.rec->writeCheck = true;
    rig.fx.Step(60);
    EXPECT_EQ(rig.fx.log().Count("DataRecorder: cannot create "), 1);
    EXPECT_EQ(rig.rec->writeCount, 0);
    rig.rec->writeCheck = false; // the player switches recording off and on again
    rig.fx.Step();
    rig.rec->writeCheck = true;
    rig.fx.Step(5);
    EXPECT_EQ(rig.fx.log().Count("DataRecorder: cannot create "), 2);
    std::remove(blocker.c_str());
}

TEST(DataRecorder, AFailedWriteStopsTheRecordingAndCountsOnlyWrittenLines) {
    RecorderRig rig(47.5f, false);
    rig.rec->writeDirectory = "/dev/full"; // opens, takes no data
    rig.rec->captureZeroes = true;
    rig.car->currSpeed = 60.f;
    rig.rec->writeCheck = true;
    rig.fx.Step(60);
    EXPECT_EQ(rig.rec->writeCount, 0);
    EXPECT_FALSE(rig.rec->writeCheck);
    EXPECT_FALSE(rig.rec->fileOpen());
    EXPECT_EQ(rig.fx.log().Count("DataRecorder: writing /dev/full failed after 0 lines: "), 1);
    EXPECT_TRUE(rig.fx.log().Contains("recording stopped"));
    rig.rec->writeCheck = true; // switched on again: the run's file is not started over
    rig.fx.Step(5);
    EXPECT_EQ(rig.fx.log().Count("DataRecorder:"), 1);
}

TEST(DataRecorder, ARecordingSaysWritingAndNotWritingOncePerChange) {
    RecorderRig rig(47.5f, false);
    rig.rec->writeDirectory = TempPath("messages");
    rig.rec->dataCaptureFrequency = 2.f; // every other frame is between captures
    rig.rec->captureZeroes = true;
    rig.car->currSpeed = 60.f;
    rig.rec->writeCheck = true;
    rig.fx.Step(60);
    rig.car->currSpeed = 10.f; // too slow: not writing
    rig.fx.Step(30);
    rig.car->currSpeed = 60.f;
    rig.fx.Step(30);
    rig.rec->OnQuitApplication();
    EXPECT_EQ(rig.rec->writeCount, static_cast<int>(Lines(TempPath("messages")).size()));
    EXPECT_GT(rig.rec->writeCount, 40);
    EXPECT_EQ(rig.fx.log().Count("writing, line : "), 3); // writing, not writing, writing again
    EXPECT_EQ(rig.fx.log().Count("Not writing, line : "), 1);
}
