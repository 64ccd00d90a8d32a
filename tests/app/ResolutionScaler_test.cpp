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

// A renderer whose frame costs `fixed` plus `pixels` at full size (both in frame budgets), the
// pixel part shrinking with the drawn area; runs it for `seconds` and returns the scale.
float Model(app::ResolutionScaler& s, int seconds, float fixed, float pixels) {
    for (int second = 0; second < seconds; ++second)
        for (int i = 0; i < 60; ++i)
            s.Note((fixed + pixels * s.scale() * s.scale()) * kBudget, 60);
    return s.scale();
}

TEST(ResolutionScaler, LateFramesLowerEarlyRaiseWithinBounds) {
    app::ResolutionScaler s;
    // Half a second of late frames decides nothing yet; the second's end takes one small step.
    EXPECT_FLOAT_EQ(Feed(s, 30, 1.5f * kBudget), 1.f);
    EXPECT_FLOAT_EQ(Feed(s, 30, 1.5f * kBudget), 0.9f);
    // Twice the budget at full size: down step by step until the frames fit (0.6: 0.72 budgets).
    s.Reset();
    EXPECT_FLOAT_EQ(Model(s, 20, 0.f, 2.f), 0.6f);
    EXPECT_FLOAT_EQ(Model(s, 20, 0.f, 2.f), 0.6f) << "and it holds there";
    EXPECT_FLOAT_EQ(Model(s, 20, 0.f, 10.f), 0.5f) << "never below the floor";
    EXPECT_FLOAT_EQ(Model(s, 20, 0.f, 0.5f), 1.f) << "a light load climbs back, never above full size";
}

TEST(ResolutionScaler, AStepDownThatSavesNothingIsTakenBack) {
    app::ResolutionScaler s;
    // Late by a cost that does not shrink with the picture (the stretch costs what it saves):
    // 40 such frames make one decision's second.
    const float late = 1.5f * kBudget;
    EXPECT_FLOAT_EQ(Feed(s, 40, late), 0.9f);
    EXPECT_FLOAT_EQ(Feed(s, 40, late), 1.f);
    for (int second = 1; second < app::ResolutionScaler::kHoldDecisions; ++second)
        EXPECT_FLOAT_EQ(Feed(s, 40, late), 1.f) << "no new try for a while, at second " << second;
    EXPECT_FLOAT_EQ(Feed(s, 40, late), 0.9f) << "then it tries once more";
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
