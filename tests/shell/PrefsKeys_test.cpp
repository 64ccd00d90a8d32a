// Stored indices are checked against their tables before use.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "engine_interface/prefs/PlayerPrefs.h"
#include "shell/PrefsKeys.h"

using namespace eng;
namespace prefs = shell::prefs;

TEST(PrefsKeys, GetIndexKeepsValuesInsideTheTable) {
    struct Case {
        std::optional<int> stored;
        int expected;
    };
    // The first column is the stored value, with nothing for an absent key. The table has five
    // entries, so 4 is kept while 5 and the negatives give 0.
    const Case cases[] = {{std::nullopt, 0}, {0, 0},       {3, 3},      {4, 4}, {5, 0},
                          {-1, 0},           {INT_MAX, 0}, {INT_MIN, 0}};
    for (const Case& c : cases) {
        // A new store for each case keeps the previous case's value from standing in for an absent
        // key.
        PlayerPrefs::Install(PrefsStore::OpenInMemory());
        if (c.stored) PlayerPrefs::SetInt("ChosenTime", *c.stored);
        EXPECT_EQ(prefs::GetIndex(prefs::kChosenTime, prefs::kMatchLengthCount), c.expected)
            << "stored " << c.stored.value_or(-999);
    }
    // A key of another type reads as absent.
    PlayerPrefs::SetString("PlayerLeague", "3");
    EXPECT_EQ(prefs::GetIndex(prefs::kPlayerLeague, prefs::kLeagueCount), 0);
    // Takes the last store out again so that later tests don't inherit it.
    PlayerPrefs::Install(nullptr);
}
