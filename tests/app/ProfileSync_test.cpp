// When the browser build writes the profile out to IndexedDB: once per change, never two at a
// time, a change during a write-out written by the next one, failures kept and retried later.
#include "app/web/ProfileSync.h"

#include <gtest/gtest.h>

using app::web::ProfileSync;

TEST(ProfileSync, WritesEachChangeOnceAndNeverTwoAtATime) {
    ProfileSync s;
    s.Observe(1); // as read at start: nothing to write
    EXPECT_FALSE(s.ShouldStart(0.0));
    s.Observe(1);
    EXPECT_FALSE(s.pending());

    s.Observe(2); // a commit
    ASSERT_TRUE(s.ShouldStart(0.0));
    s.Started();
    s.Observe(3); // another commit while the first write-out runs
    EXPECT_FALSE(s.ShouldStart(0.1)) << "a second write-out while one is in flight";
    s.Finished(true, 0.2);
    EXPECT_TRUE(s.ShouldStart(0.2)) << "the change made during the write-out was dropped";
    s.Started();
    s.Finished(true, 0.3);
    EXPECT_FALSE(s.pending());
    EXPECT_EQ(s.written(), 2);
}

TEST(ProfileSync, KeepsAFailedWriteAndRetriesAfterGrowingPauses) {
    ProfileSync s;
    s.Observe(1);
    s.Observe(2);
    double now = 10.0;
    double lastDelay = 0.0;
    for (int failure = 1; failure <= 8; ++failure) {
        ASSERT_TRUE(s.ShouldStart(now));
        s.Started();
        s.Finished(false, now);
        EXPECT_TRUE(s.pending()) << "a failed write-out was forgotten";
        const double delay = s.retryAt() - now;
        EXPECT_FALSE(s.ShouldStart(now + delay * 0.99)) << "retried before the pause, failure " << failure;
        EXPECT_GE(delay, lastDelay);
        EXPECT_LE(delay, ProfileSync::kMaxRetryDelay);
        lastDelay = delay;
        now += delay;
    }
    EXPECT_EQ(lastDelay, ProfileSync::kMaxRetryDelay);
    EXPECT_EQ(s.failures(), 8);
    // The page going away writes at once, pause or not.
    s.Urge();
    EXPECT_TRUE(s.ShouldStart(0.0));
    s.Started();
    s.Finished(true, now);
    EXPECT_EQ(s.failures(), 0);
    EXPECT_FALSE(s.pending());
}
