// The game executable plays a whole match headless with the autoplayers at the shortest length,
// from the kick-off panel to the menu, on a store file: the result is reported, the profile in
// the store matches it, and the same seed plays the same match.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine_interface/prefs/PrefsStore.h"
#include "tests/support/GameProcess.h"

namespace {

using testing_support::GameRun;
using testing_support::JsonField;

GameRun RunMatch(const std::string& prefsPath, int seed) {
    return testing_support::RunGame("--headless --scene Match --autoplay --seconds 480 --seed " +
                                    std::to_string(seed) + " --prefs '" + prefsPath + "'");
}

int IntAfter(const std::string& text, const std::string& key) {
    const size_t at = text.find("\"" + key + "\":");
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + key.size() + 3);
}

class StoreDir {
public:
    StoreDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "match-test-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!::mkdtemp(buf.data())) ADD_FAILURE() << "mkdtemp failed";
        m_path = buf.data();
    }
    ~StoreDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// A profile that has played before and the menu's default choices.
void WriteStore(const std::string& path) {
    auto store = eng::PrefsStore::OpenFile(path);
    ASSERT_FALSE(store->IsReadOnly());
    for (auto [key, value] : std::vector<std::pair<const char*, int>>{{"PlayerBaseInfo", 1},
                                                                      {"experience", 50},
                                                                      {"level", 3},
                                                                      {"wins", 2},
                                                                      {"money", 4000},
                                                                      {"ChosenTime", 0},
                                                                      {"PlayerFlag", 64},
                                                                      {"OpponentFlag", 23},
                                                                      {"P2chosenSkinNumber", 3}})
        store->SetInt(key, value);
    ASSERT_TRUE(store->Commit());
}

} // namespace

TEST(HeadlessMatch, AWholeMatchEndsInTheSoccerMenuWithTheResultInTheProfile) {
    StoreDir dir;
    const std::string first = dir.File("first.db"), second = dir.File("second.db");
    WriteStore(first);
    WriteStore(second);

    const GameRun run = RunMatch(first, 5);
    ASSERT_EQ(run.exitCode, 0) << run.line;
    EXPECT_EQ(JsonField(run.line, "presentation"), "true") << run.line; // the builder dressed the match
    EXPECT_EQ(JsonField(run.line, "scene"), "\"SoccerMenu\"") << run.line;
    const std::string result = JsonField(run.line, "match_result");
    ASSERT_FALSE(result.empty()) << run.line;
    const size_t scoreAt = result.find("[");
    ASSERT_NE(scoreAt, std::string::npos) << result;
    const int human = std::atoi(result.c_str() + scoreAt + 1);
    const int computer = std::atoi(result.c_str() + result.find(',', scoreAt) + 1);
    const int rewards = IntAfter(result, "rewards_granted");
    // One set of rewards for a lead at half time, one for a win.
    ASSERT_TRUE(nlohmann::json::accept(run.line)) << run.line;
    const nlohmann::json summary = nlohmann::json::parse(run.line);
    ASSERT_TRUE(summary.contains("last_match") && summary.at("last_match").contains("half_time_score"))
        << run.line;
    const int humanAtHalf = summary.at("last_match").at("half_time_score").at(0);
    const int computerAtHalf = summary.at("last_match").at("half_time_score").at(1);
    EXPECT_EQ(rewards, (humanAtHalf > computerAtHalf ? 1 : 0) + (human > computer ? 1 : 0)) << run.line;

    // The store holds the profile after the match.
    {
        auto store = eng::PrefsStore::OpenFile(first);
        EXPECT_EQ(store->GetInt("wins"), 2 + rewards);
        EXPECT_EQ(store->GetInt("level"), 3 + rewards);
        EXPECT_TRUE(store->HasKey("EufaWonLastMatch"));
        EXPECT_EQ(store->GetInt("EufaWonLastMatch"), human > computer ? 1 : 0);
        EXPECT_EQ(store->GetInt("money"), 4000 + 5000 * rewards);
    }

    const GameRun again = RunMatch(second, 5);
    ASSERT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.line, run.line); // same seed, same match
}
