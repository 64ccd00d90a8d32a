// A mode left alone does not fill the log: messages said on every frame or every check are
// written once per change of what they say.
#include <gtest/gtest.h>

#include "tests/support/GameProcess.h"

namespace {

using testing_support::JsonField;
using testing_support::RunGame;

TEST(QuietLogs, ModesLeftAloneForTwoGameMinutesLogOnlyWhatChanges) {
    struct Case {
        const char* scene;
        long maxLines; // the start-up lines and the few events of two minutes
    } cases[] = {
        // " h0" on every step was 7,200 lines; left alone the car at full throttle leaves the
        // land again and again, one "Activate" a rescue
        {"Course", 30},
        // "state : PLAYING | x" at every check, "initial_Position" every frame; left alone the
        // pitch passes the ball on every five seconds, one line a pass
        {"Training", 40},
        // "initial_Position d" while the ball lay by a keeper; a ball over a line logs its volume
        {"Match", 40}, // and one line for each duel a chaser loses
        {"Race", 35},  // the five computer drivers' training lines and their stuck checks
    };
    for (const Case& c : cases) {
        const auto run =
            RunGame(std::string("--headless --scene ") + c.scene + " --seconds 120 --prefs :memory:");
        ASSERT_EQ(run.exitCode, 0) << c.scene;
        EXPECT_LE(std::stol(JsonField(run.line, "log_lines")), c.maxLines) << c.scene << ": " << run.line;
    }
}

} // namespace
