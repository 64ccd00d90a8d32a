// The money text: the stored money, zero-filled on the left to eight characters.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "engine_interface/prefs/PlayerPrefs.h"
#include "tests/shell/ShellTestSupport.h"

using namespace eng;
using testing_support::SceneFixture;

namespace {

struct MoneyCase {
    std::optional<int> stored; // nothing: the key is absent
    const char* text;          // what moneyTxt shows after GetMoneyTxt (it starts as "before")
};

class MoneyText : public ::testing::TestWithParam<MoneyCase> {};

} // namespace

TEST_P(MoneyText, GetMoneyTxtShowsTheStoredMoney) {
    const MoneyCase& c = GetParam();
    SceneFixture f;
    shell_test::ManagerWidgets w;
    f.Build([&](Scene& s) { w = shell_test::SpawnManager(s); });
    if (c.stored) PlayerPrefs::SetInt("money", *c.stored);
    w.money->text = "before";
    w.gm->GetMoneyTxt();
    EXPECT_EQ(w.money->text, c.text);
    EXPECT_EQ(w.gm->money, c.stored.value_or(0));
}

INSTANTIATE_TEST_SUITE_P(
    Values, MoneyText,
    ::testing::Values(MoneyCase{4000, "00004000"}, MoneyCase{std::nullopt, "00000000"},
                      MoneyCase{0, "00000000"}, MoneyCase{7, "00000007"}, MoneyCase{9999999, "09999999"},
                      // Eight characters and more leave the text as it was.
                      MoneyCase{10000000, "before"}, MoneyCase{123456789, "before"},
                      MoneyCase{INT_MAX, "before"},
                      // The minus sign counts as a character and the zeros go in front of it.
                      MoneyCase{-5, "000000-5"}, MoneyCase{-123456, "0-123456"},
                      MoneyCase{-1234567, "before"}, MoneyCase{INT_MIN, "before"}));

TEST(MoneyTextMissing, WithoutTheTextOnlyTheMoneyIsRead) {
    SceneFixture f;
    shell_test::ManagerWidgets w;
    f.Build([&](Scene& s) { w = shell_test::SpawnManager(s, {true, true, false}); });
    PlayerPrefs::SetInt("money", 250);
    w.gm->GetMoneyTxt();
    EXPECT_EQ(w.gm->money, 250);
}
