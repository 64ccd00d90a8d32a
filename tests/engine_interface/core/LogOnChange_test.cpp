// A message said on every frame is written once per change of what it says.
#include <gtest/gtest.h>

#include "engine_interface/core/Log.h"

namespace {

TEST(LogOnChange, WritesOncePerChangeOfTheMessageOrOfWhatCounts) {
    eng::LogCapture log;
    eng::LogOnChange channel, other;
    for (int frame = 0; frame < 100; ++frame)
        channel.Log(" h0");
    channel.Log(" h0.5");
    channel.Log(" h0");
    other.Log(" h0"); // another object's channel has not said it yet
    // The counted part: a running count does not make every line new.
    for (int line = 1; line <= 50; ++line)
        channel.Log("writing", "writing, line : " + std::to_string(line));
    channel.Log("Not writing", "Not writing, line : 50");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{" h0", " h0.5", " h0", " h0", "writing, line : 1",
                                                     "Not writing, line : 50"}));
}

TEST(LogOnChange, ResetTellsTheNextOccurrenceAgain) {
    eng::LogCapture log;
    eng::LogOnChange channel;
    for (int approach = 0; approach < 3; ++approach) {
        for (int frame = 0; frame < 10; ++frame)
            channel.Log("near", "initial_Position " + std::to_string(frame));
        channel.Reset();
    }
    EXPECT_EQ(log.Count("initial_Position 0"), 3);
    EXPECT_EQ(log.Lines().size(), 3u);
}

} // namespace
