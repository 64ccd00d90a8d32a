// The training file comes from outside the game: what is not a readable training file is
// answered at once with a message, within fixed limits, and the game finds the file that
// travels with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "neural/NeuralBrain.h"
#include "neural/TrainingFile.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

using neural::NeuralBrain;
using neural::TrainingFileReader;

namespace {

const std::string kGame = std::string(GAME_BINARY_DIR) + "/app/game";

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads `path` as a two-input brain would and returns the one log line that says why it failed
// (or "" when it read).
std::string Refusal(const std::string& path, int samples = 2) {
    testing_support::SceneFixture fx;
    NeuralBrain* brain = nullptr;
    fx.Build([&](eng::Scene& s) { brain = &s.Spawn("Brain").Add<NeuralBrain>(); });
    brain->readPath = path;
    brain->numSamples = samples;
    brain->numInputs = 2;
    fx.log().Clear();
    brain->Initiallize(0);
    EXPECT_TRUE(brain->dataSets.empty() != brain->prepared()) << path;
    for (const auto& line : fx.log().Lines())
        if (line.rfind("NeuralBrain: ", 0) == 0) return line.substr(13);
    return "";
}

} // namespace

TEST(TrainingFile, WhatIsNotARegularFileIsRefusedAtOnceAndSaysWhatItIs) {
    const testing_support::TempDir tmp("brain-test");
    const std::string fifo = tmp.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path, says;
    } cases[] = {
        {fifo, fifo + " is a FIFO, not a training file"},            // nobody writes: open() must not wait
        {"/dev/zero", "/dev/zero is a device, not a training file"}, // never ends
        {tmp.Path(), tmp.Path() + " is a folder, not a training file"},
        {tmp.File("missing.txt"), "cannot open " + tmp.File("missing.txt") + ": No such file or directory"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Refusal(c.path), c.says);
}

TEST(TrainingFile, LinesAndFilesPastTheLimitsAndValuesTheNetworkCannotTakeAreRefusedWithTheLine) {
    const testing_support::TempDir tmp("brain-test");
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(tmp.File(name), std::ios::binary) << text;
        return tmp.File(name);
    };
    const std::string longLine = "1,2," + std::string(TrainingFileReader::kMaxLineBytes, '3') + "\n";
    const std::string sparse = tmp.File("sparse.txt");
    {
        std::ofstream(sparse) << "1,2,3\n4,5,6\n";
        ASSERT_EQ(::truncate(sparse.c_str(), TrainingFileReader::kMaxFileBytes + 1), 0); // no blocks used
    }
    const struct {
        std::string path, says;
    } cases[] = {
        {write("long", "1,2,3\n" + longLine), "line 2 is longer than 65536 bytes"},
        {write("longlast", "1,2,3\n" + longLine.substr(0, longLine.size() - 1)),
         "line 2 is longer than 65536 bytes"},
        {sparse, sparse + " is 67108865 bytes, more than the 64 MB a training file may be"},
        {write("steer", "1,2,3\n1e300,0,0\n"), "line 2: steer 1e+300 is outside -30..30"},
        {write("below", "-31,0,0\n1,2,3\n"), "line 1: steer -31 is outside -30..30"},
        {write("input", "1,2,3\n4,5,1e300\n"), "line 2: field 3 (1e+300) is out of range"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Refusal(c.path), c.says) << c.path;
    // Within the limits: a line of the longest length, the steer at both ends, CR LF and no last end.
    const std::string widest = "30,1," + std::string(TrainingFileReader::kMaxLineBytes - 5, '0');
    EXPECT_EQ(Refusal(write("fine", widest + "\r\n-30,1,1\r\n29.5,1,1"), 3), "");
}

TEST(TrainingFile, AMovedGameUsesTheDataBesideItAndAFifoThereDoesNotHoldTheRace) {
    const testing_support::TempDir tmp("brain-test");
    namespace fs = std::filesystem;
    // The game as installed: bin/game, share/pocketarena/data (a hard link: the same program).
    fs::create_directories(tmp.File("bin"));
    fs::create_directories(tmp.File("share/pocketarena/data/Drel_trainingData"));
    fs::create_hard_link(kGame, tmp.File("bin/game"));
    const std::string data = tmp.File("share/pocketarena/data/Drel_trainingData/TrainingData.txt");
    std::string line = "99";
    for (int i = 0; i < 40; ++i) // wider than any sensor fan: the later fields are not read
        line += ",0";
    std::ofstream(data) << line << "\n"; // its own file, told apart by its first line
    const std::string err = tmp.File("race.err");
    auto race = [&](const std::string& env) {
        const std::string cmd = "cd " + tmp.Path() + " && env -u POCKETARENA_DATA " + env +
                                " timeout -s KILL 60 " + tmp.File("bin/game") +
                                " --headless --scene Race --seconds 3 --prefs :memory: 2>" + err +
                                " >/dev/null";
        return std::system(cmd.c_str());
    };
    int status = race("");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(ReadAll(err).find("NeuralBrain: line 1: steer 99 is outside -30..30"), std::string::npos)
        << ReadAll(err);

    // The data folder setting, with a FIFO in the file's place: the race goes on untrained.
    fs::create_directories(tmp.File("fifodata/Drel_trainingData"));
    ASSERT_EQ(::mkfifo(tmp.File("fifodata/Drel_trainingData/TrainingData.txt").c_str(), 0600), 0);
    status = race("POCKETARENA_DATA=" + tmp.File("fifodata"));
    ASSERT_TRUE(WIFEXITED(status)); // not killed by the timeout
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(ReadAll(err).find("is a FIFO, not a training file"), std::string::npos) << ReadAll(err);
}
