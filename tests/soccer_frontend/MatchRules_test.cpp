// The presenter's rules without a scene: outfit clash, shown team names, the team tables and
// their pictures, the statistics rows, and stored indices that do not fit their table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/render/Texture.h"
#include "soccer_frontend/MatchRules.h"
#include "soccer_frontend/TeamTables.h"

using namespace soccer_frontend;

TEST(OutfitClash, OpponentChangesOnlyOnAClash) {
    struct Case {
        int p1, p2, count, expected;
    } cases[] = {
        {2, 2, 5, 3},                             // a clash below the last outfit: the next one
        {4, 4, 5, 3},                             // a clash on the last outfit: the one before
        {0, 0, 5, 1}, {1, 3, 5, 3},               // no clash: unchanged
        {0, 0, 2, 1}, {1, 1, 2, 0}, {0, 0, 1, 0}, // one outfit: nothing to change to
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveOutfitClash(c.p1, c.p2, c.count), c.expected)
            << c.p1 << "/" << c.p2 << " of " << c.count;
}

TEST(TeamNames, WorldTeamsDropThePrefixAndClubsStayAsTheyAre) {
    struct Case {
        const char* picture;
        int league;
        const char* shown;
        const char* shortName;
    } cases[] = {
        {"Flag060-South-Korea", 0, "South Korea", "Sou"},
        {"Flag007-Bosnia-and-Herzegovina", 0, "Bosnia and Herzegovina", "Bos"},
        {"Flag035-Japan", 0, "Japan", "Jap"},
        {"Redbrook United", 2, "Redbrook United", "Red"},
        {"Belle-Rive FC", 5, "Belle-Rive FC", "Bel"}, // a club keeps its "-"
        {"Flag-UK", 0, "Flag UK", "Fla"},             // not longer than the prefix: shown whole
        {"", 0, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TeamDisplayName(c.picture, c.league), c.shown) << c.picture;
        EXPECT_EQ(ShortTeamName(TeamDisplayName(c.picture, c.league)), c.shortName) << c.picture;
    }
}

TEST(TeamTables, HoldTheTeamsTheMenuAndTheTournamentName) {
    ASSERT_GE(LeagueTeams(0).size(), 65u); // the menu's default sides are world teams 64 and 23
    for (int league = 1; league <= 5; ++league)
        EXPECT_GE(LeagueTeams(league).size(), 11u) << league;
    EXPECT_TRUE(LeagueTeams(6).empty());
    EXPECT_TRUE(LeagueTeams(-1).empty());
    // The tournament's opponents.
    EXPECT_FALSE(LeagueTeams(4).at(10).empty());
    EXPECT_FALSE(LeagueTeams(2).at(8).empty());
    EXPECT_FALSE(LeagueTeams(3).at(1).empty());

    std::set<std::string> shown;
    for (size_t i = 0; i < LeagueTeams(0).size(); ++i) {
        const std::string& picture = LeagueTeams(0)[i];
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "Flag%03d-", static_cast<int>(i));
        EXPECT_EQ(picture.substr(0, kWorldPicturePrefix), prefix) << picture;
        EXPECT_EQ(picture.find(' '), std::string::npos) << "world names join words with '-': " << picture;
        EXPECT_TRUE(shown.insert(TeamDisplayName(picture, 0)).second) << picture;
    }
    for (int league = 1; league <= 5; ++league)
        for (const std::string& club : LeagueTeams(league))
            EXPECT_TRUE(shown.insert(club).second) << club;
}

TEST(TeamTables, EveryPictureIsPaintedOnceAndUnknownNamesAreRefused) {
    eng::TextureLibrary::Clear();
    for (int league = 0; league <= 5; ++league)
        for (const std::string& picture : LeagueTeams(league)) {
            ASSERT_TRUE(EnsureTeamPicture(picture)) << picture;
            eng::TextureRef t = eng::TextureLibrary::Get(picture);
            ASSERT_TRUE(t) << picture;
            // A flag covers its whole picture; a crest leaves its corners clear and fills its middle.
            const eng::Color middle = t->GetPixel(t->width() / 2, t->height() / 2 + t->height() / 4);
            EXPECT_GT(middle.a, 0.f) << picture;
            if (league == 0)
                EXPECT_FALSE(t->HasTransparency()) << picture;
            else
                EXPECT_EQ(t->GetPixel(0, 0).a, 0.f) << picture;
        }
    eng::TextureRef first = eng::TextureLibrary::Get(LeagueTeams(0)[0]);
    EXPECT_TRUE(EnsureTeamPicture(LeagueTeams(0)[0]));
    EXPECT_EQ(eng::TextureLibrary::Get(LeagueTeams(0)[0]), first); // not painted again
    EXPECT_FALSE(EnsureTeamPicture("Flag999-Atlantis"));
    EXPECT_FALSE(eng::TextureLibrary::Has("Flag999-Atlantis"));
    eng::TextureLibrary::Clear();
}

TEST(MatchFacts, GoalRowsAndDrawnRowsKeepTheirForms) {
    eng::Random::InitState(7);
    struct Case {
        int goals;
        const char* row0;
        const char* shots;
    } cases[] = {{0, "00", "00"}, {3, "03", "06"}, {12, "012", "024"}};
    for (const Case& c : cases) {
        const MatchFacts f = MakeMatchFacts(c.goals, 1);
        EXPECT_EQ(f.human[0], c.row0);
        EXPECT_EQ(f.human[1], c.shots);
        EXPECT_EQ(f.human[2], c.shots);
        EXPECT_EQ(f.computer[0], "01");
        EXPECT_EQ(f.computer[1], "02");
        for (int row : {3, 5, 6}) {
            EXPECT_FALSE(f.human[static_cast<size_t>(row)]) << row; // the scene's own text stays
            EXPECT_FALSE(f.computer[static_cast<size_t>(row)]) << row;
        }
    }
    std::set<int> computerPossession;
    for (int draw = 0; draw < 400; ++draw) {
        const MatchFacts f = MakeMatchFacts(1, 2);
        const int human = std::stoi(*f.human[kPossessionRow]),
                  computer = std::stoi(*f.computer[kPossessionRow]);
        ASSERT_EQ(human + computer, 100);
        ASSERT_GE(computer, 40);
        ASSERT_LE(computer, 59);
        computerPossession.insert(computer);
        auto within = [](const std::optional<std::string>& v, int lo, int hi) {
            const int n = std::stoi(*v);
            return n >= lo && n <= hi;
        };
        ASSERT_TRUE(within(f.human[7], 60, 74) && within(f.computer[7], 60, 74));
        ASSERT_TRUE(within(f.human[8], 60, 94) && within(f.computer[8], 70, 94));
    }
    EXPECT_EQ(computerPossession.size(), 20u); // every value of 40..59 turns up
}

TEST(StoredIndex, OutsideItsTableReadsAsEntryZeroWithOneLogLine) {
    eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
    eng::LogCapture log;
    const auto key = shell::prefs::kChosenStadiumNumber;
    struct Case {
        int stored, count, expected, lines;
    } cases[] = {{1, 2, 1, 0}, {0, 2, 0, 0}, {2, 2, 0, 1}, {-1, 2, 0, 1}, {1000000, 3, 0, 1}, {5, 0, 0, 0}};
    for (const Case& c : cases) {
        log.Clear();
        shell::prefs::Set(key, c.stored);
        EXPECT_EQ(StoredIndex(key, c.count, "stadiums"), c.expected) << c.stored;
        ASSERT_EQ(static_cast<int>(log.Lines().size()), c.lines) << c.stored;
        if (c.lines) {
            EXPECT_TRUE(log.Contains("\"chosenStadiumNumber\"")) << log.Lines()[0];
            EXPECT_TRUE(log.Contains(std::to_string(c.stored))) << log.Lines()[0];
        }
    }
    eng::PlayerPrefs::Install(nullptr);
}
