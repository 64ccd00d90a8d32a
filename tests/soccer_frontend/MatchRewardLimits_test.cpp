// The win rewards on a profile at the top of the 32-bit range: every value stays at the top
// instead of wrapping negative, and the values below the top still rise by the reward.
#include <gtest/gtest.h>

#include <limits>

#include "engine_interface/prefs/PlayerPrefs.h"
#include "shell/PrefsKeys.h"
#include "soccer_frontend/MatchRules.h"

namespace prefs = shell::prefs;
using soccer_frontend::GrantWinRewards;

TEST(MatchRewardLimits, RewardsSaturateAtTheTopOfTheRange) {
    constexpr int kTop = std::numeric_limits<int>::max();
    eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
    prefs::Set(prefs::kWins, kTop);
    prefs::Set(prefs::kLevel, kTop - 1);
    prefs::Set(prefs::kExperience, kTop - 5);
    prefs::Set(prefs::kMoney, kTop - 4999);
    GrantWinRewards(3);
    EXPECT_EQ(prefs::Get(prefs::kWins), kTop);
    EXPECT_EQ(prefs::Get(prefs::kLevel), kTop);
    EXPECT_EQ(prefs::Get(prefs::kExperience), kTop);
    EXPECT_EQ(prefs::Get(prefs::kMoney), kTop);

    // A goal count no match reaches (a damaged caller) cannot overflow the experience either.
    prefs::Set(prefs::kExperience, 0);
    GrantWinRewards(kTop);
    EXPECT_EQ(prefs::Get(prefs::kExperience), kTop);
}
