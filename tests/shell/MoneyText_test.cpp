// The money text: the stored money, zero-filled on the left to eight characters.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "engine_interface/PlayerPrefs.h"
#include "tests/shell/ShellTestSupport.h"

using namespace eng;
using testing_support::SceneFixture;

namespace {

struct MoneyCase {
    std::optional<int> stored; // nothing: the key is absent
    const char* text;
};

class MoneyText : public ::testing::TestWithParam<MoneyCase> {};

} // namespace

TEST_P(MoneyText, GetMoneyTxtShowsTheStoredMoney) {
    const MoneyCase& c = GetParam();
    SceneFixture f;
    shell_test::ManagerWidgets w;
    f.Build([&](Scene& s) { w = shell_test::SpawnManager(s); });
    if (c.stored) PlayerPrefs::SetInt("money", *c.stored);
    w.gm->GetMoneyTxt();
    EXPECT_EQ(w.money->text, c.text);
    EXPECT_EQ(w.gm->money, c.stored.value_or(0));
}

INSTANTIATE_TEST_SUITE_P(
    Values, MoneyText,
    ::testing::Values(MoneyCase{4000, "00004000"}, MoneyCase{std::nullopt, "00000000"},
                      MoneyCase{0, "00000000"}, MoneyCase{7, "00000007"}, MoneyCase{9999999, "09999999"},
                      // Eight digits and more need no filling and are shown whole, never stale.
                      MoneyCase{10000000, "10000000"}, MoneyCase{123456789, "123456789"},
                      MoneyCase{INT_MAX, "2147483647"},
                      // A negative amount (only a damaged store holds one) keeps its sign in front.
                      MoneyCase{-5, "-0000005"}, MoneyCase{-1234567, "-1234567"},
                      MoneyCase{-12345678, "-12345678"}, MoneyCase{INT_MIN, "-2147483648"}));

TEST(MoneyTextMissing, WithoutTheTextOnlyTheMoneyIsRead) {
    SceneFixture f;
    shell_test::ManagerWidgets w;
    f.Build([&](Scene& s) { w = shell_test::SpawnManager(s, {true, true, false}); });
    PlayerPrefs::SetInt("money", 250);
    w.gm->GetMoneyTxt();
    EXPECT_EQ(w.gm->money, 250);
}
