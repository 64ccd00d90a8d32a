#include <gtest/gtest.h>

#include "app/ResolutionScaler.h"

namespace {

// Feeds `frames` frames of `work` seconds at a 60 fps cap; returns the scale after them.
float Feed(app::ResolutionScaler& s, int frames, float work) {
    for (int i = 0; i < frames; ++i)
        s.Note(work, 60);
    return s.scale();
}

constexpr float kBudget = 1.f / 60.f;

TEST(ResolutionScaler, LateFramesLowerEarlyRaiseWithinBounds) {
    app::ResolutionScaler s;
    // Half a second of late frames decides nothing yet; the second's end takes one small step.
    EXPECT_FLOAT_EQ(Feed(s, 30, 1.5f * kBudget), 1.f);
    EXPECT_FLOAT_EQ(Feed(s, 30, 1.5f * kBudget), 0.9f);
    // Late frames last longer than the budget, so a second holds fewer of them.
    EXPECT_FLOAT_EQ(Feed(s, 40, 1.5f * kBudget), 0.8f);
    EXPECT_FLOAT_EQ(Feed(s, 400, 1.5f * kBudget), 0.5f) << "never below the floor";
    // The first window after the late run still holds some late frames.
    EXPECT_FLOAT_EQ(Feed(s, 120, 0.3f * kBudget), 0.6f);
    EXPECT_FLOAT_EQ(Feed(s, 600, 0.3f * kBudget), 1.f) << "never above full size";
}

TEST(ResolutionScaler, HoldsInTheBandAndIgnoresAFewSpikes) {
    struct Case {
        const char* what;
        float work; // seconds, as a share of the budget below
        int spikesPerSecond;
    } cases[] = {
        {"steady in the band", 0.8f, 0},
        {"early frames with a few late ones", 0.3f, 5},
        {"on the edge of late", 0.94f, 0},
    };
    for (const Case& c : cases) {
        app::ResolutionScaler s;
        s.Reset(0.7f);
        for (int second = 0; second < 5; ++second)
            for (int i = 0; i < 60; ++i)
                s.Note((i < c.spikesPerSecond ? 1.2f : c.work) * kBudget, 60);
        // A few spikes keep every frame from being early, so it holds rather than rises.
        EXPECT_FLOAT_EQ(s.scale(), 0.7f) << c.what;
    }
}

TEST(ResolutionScaler, UsesTheCapAndRejectsNonsense) {
    app::ResolutionScaler s;
    for (int i = 0; i < 60; ++i)
        s.Note(0.025f, 30);
    EXPECT_FLOAT_EQ(s.scale(), 1.f) << "25 ms is on time at 30 fps";
    for (int i = 0; i < 60; ++i)
        s.Note(0.025f, 60);
    EXPECT_FLOAT_EQ(s.scale(), 0.9f) << "and late at 60";
    for (int i = 0; i < 600; ++i)
        s.Note(-1.f, 60);
    EXPECT_FLOAT_EQ(s.scale(), 0.9f) << "a negative time is not a frame";
    s.Reset(0.2f);
    EXPECT_FLOAT_EQ(s.scale(), 0.5f);
    s.Reset(3.f);
    EXPECT_FLOAT_EQ(s.scale(), 1.f);
}

} // namespace
