// The brain: reading the training file (and refusing bad ones), prediction, training threads.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <random>
#include <thread>

#include "neural/NeuralBrain.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using neural::NeuralBrain;

namespace {

// Binary mode keeps line ends exactly as given, which the CR LF case relies on. The temporary
// stream closes at the end of its statement, so the text is on disk before the path is returned.
// Reusing a name overwrites the earlier file.
std::string Write(const std::string& name, const std::string& text) {
    std::string path = std::string(GAME_BINARY_DIR) + "/drive-brain-" + name + ".txt";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The scene in fx owns the brains and the vector only points at them, so the pointers must not be
// used once another scene has been loaded.
struct BrainRig {
    testing_support::SceneFixture fx;
    std::vector<NeuralBrain*> brains;
    explicit BrainRig(int count = 1) {
        fx.Build([&](Scene& s) {
            for (int i = 0; i < count; ++i)
                brains.push_back(&s.Spawn("Brain" + std::to_string(i)).Add<NeuralBrain>());
        });
    }
    NeuralBrain& brain() { return *brains[0]; }
};

// A file of `lines` examples: steer follows the first sensor value.
std::string Examples(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        // Steers cycle through -20 to 20, and the first sensor is twice the steer. The first line
        // is "-20,-40,0,1.5"; the other two sensors are constant and carry no information.
        int steer = (i % 41) - 20;
        text += std::to_string(steer) + "," + std::to_string(steer * 2) + ",0,1.5\n";
    }
    return text;
}

// Polls for at least 20 seconds before giving up. Training that times out or is stopped gives
// false, because the result comes from trained() and not from the loop having ended.
bool WaitTrained(NeuralBrain& b) {
    for (int i = 0; i < 20000 && b.training(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return b.trained();
}

} // namespace

TEST(NeuralBrain, ReadsTargetsAndNormalisedValues) {
    BrainRig rig;
    auto& b = rig.brain();
    // A steer of 0 becomes the target 0.5 and 30 becomes 1.0, which is steer / 60 + 0.5. Sensor
    // values are multiplied by normalizingValue, so 0.5 is stored as 1.0 and 2 as 4.0.
    b.readPath = Write("read", "0,0,0.5\n-30,1,1\n30,2,2,9\n");
    b.numSamples = 3;
    b.numInputs = 2;
    b.normalizingValue = 2.0;
    rig.fx.log().Clear();
    b.Initiallize(0);
    EXPECT_TRUE(b.prepared());
    // Skipped lines still count here, so lineCount can be larger than the number of examples.
    EXPECT_EQ(b.lineCount, 3);
    ASSERT_EQ(b.dataSets.size(), 2u); // the -30 line is skipped
    EXPECT_EQ(b.dataSets[0].Targets, std::vector<double>{0.5});
    EXPECT_EQ(b.dataSets[0].Values, (std::vector<double>{0.0, 1.0}));
    EXPECT_EQ(b.dataSets[1].Targets, std::vector<double>{1.0});
    EXPECT_EQ(b.dataSets[1].Values, (std::vector<double>{4.0, 4.0})); // later fields ignored
    EXPECT_TRUE(rig.fx.log().Contains("Initiallization complete."));
}

// The race's reading: log-compressed inputs, and each line also learnt in its mirror image (the
// slots reversed, the steer negated); a mirror whose steer is -30 is skipped like such a line.
TEST(NeuralBrain, CompressedAndMirroredExamples) {
    BrainRig rig;
    auto& b = rig.brain();
    b.readPath = Write("mirror", "15,0,1.5\n30,3,0\n");
    b.numSamples = 2;
    b.numInputs = 2;
    b.normalizingValue = 2.0;
    b.compressInputs = true;
    b.mirrorExamples = true;
    b.Initiallize(0);
    ASSERT_EQ(b.dataSets.size(), 3u);
    const double l4 = std::log1p(3.0), l7 = std::log1p(6.0);     // log(1 + 2 * value)
    EXPECT_EQ(b.dataSets[0].Targets, std::vector<double>{0.25}); // the mirror of +15: -15
    EXPECT_EQ(b.dataSets[0].Values, (std::vector<double>{l4, 0.0}));
    EXPECT_EQ(b.dataSets[1].Targets, std::vector<double>{0.75});
    EXPECT_EQ(b.dataSets[1].Values, (std::vector<double>{0.0, l4}));
    EXPECT_EQ(b.dataSets[2].Targets, std::vector<double>{1.0}); // +30 kept, its mirror -30 not
    EXPECT_EQ(b.dataSets[2].Values, (std::vector<double>{l7, 0.0}));
    // A raw scan value is scaled for prediction exactly as a file value.
    EXPECT_DOUBLE_EQ(b.InputValue(3.0), l7);
}

TEST(NeuralBrain, BadFilesLeaveItUntrainedWithNothingPrepared) {
    // With two samples and two inputs set below, a usable file has two lines of at least three
    // fields. One bad field rejects the whole file, even when the other line is good. 1e300 fits
    // in a double and is refused all the same.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty file", ""},
        {"too few lines", "1,2,3\n"},
        {"too few fields", "1,2,3\n4,5\n"},
        {"empty field", "1,,3\n4,5,6\n"},
        {"not a number", "1,2,x\n4,5,6\n"},
        {"number with junk", "1,2,3abc\n4,5,6\n"},
        {"infinite", "1,2,inf\n4,5,6\n"},
        {"nan", "nan,2,3\n4,5,6\n"},
        {"too large for a double", "1,2,1e400\n4,5,6\n"},
        {"huge", "1,2,1e300\n4,5,6\n"},
        {"truncated line", "1,2,3\n4,"},
    };
    for (const auto& k : cases) {
        // A new rig for each case keeps an earlier result from hiding a failure to clear or
        // refuse.
        BrainRig rig;
        auto& b = rig.brain();
        b.readPath = Write("bad", k.text);
        b.numSamples = 2;
        b.numInputs = 2;
        b.Initiallize(0);
        EXPECT_FALSE(b.prepared()) << k.what;
        EXPECT_TRUE(b.dataSets.empty()) << k.what;
        b.StartTrainingThread(); // refused
        EXPECT_FALSE(b.training()) << k.what;
        EXPECT_FALSE(b.trained()) << k.what;
    }
    BrainRig missing;
    missing.brain().readPath = "/nonexistent/drive/TrainingData.txt";
    missing.brain().Initiallize(0);
    EXPECT_FALSE(missing.brain().prepared());
    // A file saved with CR LF line ends reads as the same examples.
    BrainRig crlf;
    // The carriage return ends up next to the last number of the line and must be tolerated there,
    // although other trailing text such as "3abc" is refused.
    crlf.brain().readPath = Write("crlf", "0,0,0.5\r\n6,1,1\r\n");
    crlf.brain().numSamples = 2;
    crlf.brain().numInputs = 2;
    crlf.brain().Initiallize(0);
    EXPECT_TRUE(crlf.brain().prepared());
    EXPECT_EQ(crlf.brain().dataSets.size(), 2u);
}

TEST(NeuralBrain, RandomBytesNeverCrashAndNeverTrain) {
    // The fixed seed makes each run try the same texts, so a failure can be reproduced.
    std::mt19937 gen(7);
    // Even rounds draw from these characters, which often form something close to numbers and
    // lines and so get further into the parser. Odd rounds use arbitrary bytes.
    const std::string alphabet = "0123456789,.-+eE\n\r x\t";
    for (int round = 0; round < 200; ++round) {
        std::string text;
        int len = static_cast<int>(gen() % 120);
        for (int i = 0; i < len; ++i)
            text += round % 2 ? static_cast<char>(gen() % 256) : alphabet[gen() % alphabet.size()];
        BrainRig rig;
        auto& b = rig.brain();
        b.readPath = Write("fuzz", text);
        b.numSamples = 3;
        b.numInputs = 2;
        b.Initiallize(0);
        // Random text may happen to be a valid file, so both outcomes are accepted: a refused file
        // leaves no examples behind, and an accepted one holds only finite values.
        if (!b.prepared()) {
            EXPECT_TRUE(b.dataSets.empty());
            continue;
        }
        for (auto& d : b.dataSets)
            for (double v : d.Values)
                ASSERT_TRUE(std::isfinite(v)) << text;
    }
}

TEST(NeuralBrain, PredictsZeroUntilTrainedThenMapsTheOutputToDegrees) {
    BrainRig rig;
    auto& b = rig.brain();
    b.numInputs = 2;
    EXPECT_EQ(b.Predict({0.3, 0.4}), std::vector<double>{0.0});
    // A network whose output is 0.75 whatever the inputs: zero weights, bias logit(0.75).
    b.network = std::make_unique<NeuralBrain::Network>(2, std::vector<int>{2}, 1);
    // With zero weights the output is the sigmoid of the bias alone: 1 / (1 + exp(-log 3)) = 1 /
    // (1 + 1/3) = 0.75.
    for (auto& n : b.network->OutputLayer) {
        n->Bias = std::log(3.0);
        for (auto& s : n->InputSynapses)
            s->Weight = 0.0;
    }
    b.setTrained(true);
    // The output is mapped back by the inverse of the target scaling: (0.75 - 0.5) * 60 = 15
    // degrees.
    EXPECT_NEAR(b.Predict({0.3, 0.4})[0], 15.0, 1e-9);
}

TEST(NeuralBrain, TwoBrainsTrainAtOnceAndLearn) {
    BrainRig rig(2);
    const std::string path = Write("learn", Examples(400));
    for (auto* b : rig.brains) {
        b->readPath = path;
        b->numSamples = 400;
        b->numInputs = 3;
        b->epochs = 150;
        b->normalizingValue = 0.02;
        b->Initiallize(0);
    }
    for (auto* b : rig.brains)
        b->StartTrainingThread();
    for (auto* b : rig.brains) {
        ASSERT_TRUE(WaitTrained(*b));
        EXPECT_EQ(b->epochsDone(), 150);
        // It learned the steer from the first sensor value, and is asked with a raw scan (the
        // file's values): it scales that as it scaled the file.
        EXPECT_NEAR(b->Predict({20 * 2, 0.0, 1.5})[0], 20.0, 6.0);
        EXPECT_NEAR(b->Predict({-15 * 2, 0.0, 1.5})[0], -15.0, 6.0);
    }
    EXPECT_TRUE(rig.fx.log().Contains("Training complete!"));
    // A second start of a finished thread is refused.
    rig.brains[0]->StartTrainingThread();
    EXPECT_FALSE(rig.brains[0]->training());
}

// The frame loop polls only `trained()` before it predicts: the flag alone has to hand the
// trained network over from the training thread (the thread-sanitizer build checks the hand-over).
TEST(NeuralBrain, TheTrainedFlagAloneHandsTheNetworkToThePredictingThread) {
    BrainRig rig;
    auto& b = rig.brain();
    b.readPath = Write("handover", Examples(200));
    b.numSamples = 200;
    b.numInputs = 3;
    b.epochs = 40;
    b.normalizingValue = 0.02;
    b.Initiallize(0);
    b.StartTrainingThread();
    for (int i = 0; i < 200000 && !b.trained(); ++i)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    ASSERT_TRUE(b.trained());
    const double steer = b.Predict({20 * 0.02 * 2, 0.0, 0.03})[0];
    EXPECT_TRUE(std::isfinite(steer));
    EXPECT_NE(steer, 0.0) << "a trained network answers";
}

TEST(NeuralBrain, ResetDuringTrainingStopsItUntrained) {
    BrainRig rig;
    auto& b = rig.brain();
    b.readPath = Write("reset", Examples(2000));
    b.numSamples = 2000;
    b.numInputs = 3;
    b.epochs = 1000000; // far longer than the test
    b.Initiallize(0);
    b.StartTrainingThread();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Reset has to end the thread before it returns, since the flags, the network and the examples
    // are all checked straight afterwards with no waiting.
    b.Reset();
    EXPECT_FALSE(b.training());
    EXPECT_FALSE(b.trained());
    EXPECT_EQ(b.Predict({1.0, 1.0, 1.0}), std::vector<double>{0.0});
    EXPECT_EQ(b.network, nullptr);
    EXPECT_TRUE(b.dataSets.empty());
}

TEST(NeuralBrain, UnloadingTheSceneStopsAndJoinsEveryTrainingThread) {
    BrainRig rig(3);
    const std::string path = Write("unload", Examples(2000));
    for (auto* b : rig.brains) {
        b->readPath = path;
        b->numSamples = 2000;
        b->numInputs = 3;
        b->epochs = 1000000;
        b->Initiallize(0);
        b->StartTrainingThread();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    rig.fx.Load("Empty", [](Scene&) {}); // destroys the brains: each joins its thread first
    // Counted after the old scene is gone, so any line that appears during the following sleep
    // would come from a thread that outlived its brain.
    const size_t lines = rig.fx.log().Lines().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(rig.fx.log().Lines().size(), lines); // nothing is left running to log
    EXPECT_FALSE(rig.fx.log().Contains("Training complete!"));
}
