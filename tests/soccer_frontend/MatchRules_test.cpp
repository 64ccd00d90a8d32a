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

// Only the second side's index is returned, so the first side keeps its outfit. 0/0 of 5 clashes
// and moves to 1, while 1/3 stays at 3. On the last outfit there is no next index: 4/4 of 5 steps
// back to 3, and 1/1 of 2 to 0.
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

// For league 0 the eight characters of a prefix such as "Flag060-" are cut and each remaining "-"
// becomes a space. "Flag-UK" has only seven characters, so nothing is cut, yet its "-" still turns
// into a space.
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
        // The short name is taken from the shown name, not from the picture: taken from the
        // picture, South Korea would read "Fla" instead of "Sou".
        EXPECT_EQ(ShortTeamName(TeamDisplayName(c.picture, c.league)), c.shortName) << c.picture;
    }
}

TEST(TeamTables, HoldTheTeamsTheMenuAndTheTournamentName) {
    // Index 64 needs at least 65 entries.
    ASSERT_GE(LeagueTeams(0).size(), 65u); // the menu's default sides are world teams 64 and 23
    for (int league = 1; league <= 5; ++league)
        EXPECT_GE(LeagueTeams(league).size(), 11u) << league;
    // An index outside 0 to 5 gives an empty table, so a caller has to check the size before it
    // takes an entry.
    EXPECT_TRUE(LeagueTeams(6).empty());
    EXPECT_TRUE(LeagueTeams(-1).empty());
    // The tournament's opponents.
    EXPECT_FALSE(LeagueTeams(4).at(10).empty());
    // at() throws on a table that is too short, which fails the test instead of reading past the
    // end.
    EXPECT_FALSE(LeagueTeams(2).at(8).empty());
    EXPECT_FALSE(LeagueTeams(3).at(1).empty());

    // One set serves all the leagues, so a club may not share its shown name with a world team or
    // with a club of another league.
    std::set<std::string> shown;
    for (size_t i = 0; i < LeagueTeams(0).size(); ++i) {
        const std::string& picture = LeagueTeams(0)[i];
        char prefix[32];
        // The number in a world picture's name is its place in the table: entry 7 must begin with
        // "Flag007-". A team inserted in the middle therefore means renaming all those after it.
        std::snprintf(prefix, sizeof prefix, "Flag%03d-", static_cast<int>(i));
        EXPECT_EQ(picture.substr(0, kWorldPicturePrefix), prefix) << picture;
        EXPECT_EQ(picture.find(' '), std::string::npos) << "world names join words with '-': " << picture;
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(shown.insert(TeamDisplayName(picture, 0)).second) << picture;
    }
    for (int league = 1; league <= 5; ++league)
        for (const std::string& club : LeagueTeams(league))
            EXPECT_TRUE(shown.insert(club).second) << club;
}

TEST(TeamTables, EveryPictureIsPaintedOnceAndUnknownNamesAreRefused) {
    // The library is shared by the whole process; a picture left from another test would hide one
    // that is not painted here.
    eng::TextureLibrary::Clear();
    for (int league = 0; league <= 5; ++league)
        for (const std::string& picture : LeagueTeams(league)) {
            ASSERT_TRUE(EnsureTeamPicture(picture)) << picture;
            eng::TextureRef t = eng::TextureLibrary::Get(picture);
            ASSERT_TRUE(t) << picture;
            // A flag covers its whole picture; a crest leaves its corners clear and fills its middle.
            const eng::Color middle = t->GetPixel(t->width() / 2, t->height() / 2 + t->height() / 4);
            // The sampled point lies at half the width and three quarters of the height: on a 64
            // by 64 picture, pixel (32, 48).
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
    // A refused name must not leave an entry behind, or a later lookup would find a picture for a
    // team that does not exist.
    EXPECT_FALSE(eng::TextureLibrary::Has("Flag999-Atlantis"));
    eng::TextureLibrary::Clear();
}

TEST(MatchFacts, TheRowsShowWhatTheMatchCounted) {
    SideFacts human;
    human.goals = 3;
    human.shots = 12;
    human.shotsOnTarget = 5;
    human.passes = 8;
    human.passesCompleted = 6;
    human.tackles = 3;
    human.tacklesWon = 1;
    human.possessionSeconds = 90.f;
    human.fouls = 2;
    SideFacts computer;
    computer.goals = 12;
    computer.possessionSeconds = 30.f;
    const MatchFacts f = MakeMatchFacts(human, computer);
    struct Row {
        int row;
        const char *human, *computer;
    } rows[] = {{0, "3", "12"},  {1, "12", "0"}, {2, "5", "0"}, {3, "2", "0"},
                {4, "75", "25"}, {7, "75", "0"}, {8, "33", "0"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(f.human[static_cast<size_t>(r.row)], r.human);
        EXPECT_EQ(f.computer[static_cast<size_t>(r.row)], r.computer);
    }
    for (int row : {5, 6}) {
        EXPECT_FALSE(f.human[static_cast<size_t>(row)]) << row; // the scene's own text stays
        EXPECT_FALSE(f.computer[static_cast<size_t>(row)]) << row;
    }
    // Nobody has held the ball yet: an even split, still adding up to 100.
    const MatchFacts none = MakeMatchFacts(SideFacts{}, SideFacts{});
    EXPECT_EQ(none.human[kPossessionRow], "50");
    EXPECT_EQ(none.computer[kPossessionRow], "50");
    // Rounded shares still add up to 100.
    human.possessionSeconds = 1.f;
    computer.possessionSeconds = 2.f;
    const MatchFacts third = MakeMatchFacts(human, computer);
    EXPECT_EQ(std::stoi(*third.human[kPossessionRow]) + std::stoi(*third.computer[kPossessionRow]), 100);
}

// Valid indices run from 0 to count - 1, so 2 of 2 is already outside and reads as 0. With a count
// of 0 the answer is also 0 but nothing is logged, and the caller still has no entry 0 to use.
TEST(StoredIndex, OutsideItsTableReadsAsEntryZeroWithOneLogLine) {
    eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
    eng::LogCapture log;
    const auto key = shell::prefs::kChosenStadiumNumber;
    struct Case {
        int stored, count, expected, lines;
    } cases[] = {{1, 2, 1, 0}, {0, 2, 0, 0}, {2, 2, 0, 1}, {-1, 2, 0, 1}, {1000000, 3, 0, 1}, {5, 0, 0, 0}};
    for (const Case& c : cases) {
        // Emptied for each case, so the number of lines belongs to this read alone.
        log.Clear();
        shell::prefs::Set(key, c.stored);
        EXPECT_EQ(StoredIndex(key, c.count, "stadiums"), c.expected) << c.stored;
        // Stops the test on a wrong count, because the messages below read the first line and it
        // has to exist.
        ASSERT_EQ(static_cast<int>(log.Lines().size()), c.lines) << c.stored;
        if (c.lines) {
            EXPECT_TRUE(log.Contains("\"chosenStadiumNumber\"")) << log.Lines()[0];
            EXPECT_TRUE(log.Contains(std::to_string(c.stored))) << log.Lines()[0];
        }
    }
    // Takes the in-memory store away again, so the last stored index does not reach a later test.
    eng::PlayerPrefs::Install(nullptr);
}
