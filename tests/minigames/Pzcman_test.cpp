// The maze chase: every dot of the maze can be reached and the tunnel wraps; each chaser aims by
// its own rule and turns at a tile centre towards its aim, never straight back; dots and pellets
// score, a pellet makes the chasers edible for rising points, a catch costs a life and the last
// life ends the game; clearing the dots moves on a level and the last level wins. In the scene a
// swipe or an arrow key steers; the autoplayer and an idle runner both play to an end, the same
// way for the same seed.
#include <gtest/gtest.h>

#include <deque>

#include "minigames/pzcman/ChaseGame.h"
#include "minigames/pzcman/PzcmanBoard.h"
#include "tests/minigames/MiniGameRig.h"

using namespace eng;
using namespace minigames::pzcman;
using minigame_tests::Rig;

namespace {
// A strip of three dots the chasers cannot reach: their house opens into a pocket of its own.
const std::vector<std::string> kStrip{
    "#######", "#P...##", "#######", "## ####", "##-####", "#HHH###", "#######",
};
void Advance(ChaseGame& g, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i)
        g.Step(1.f / 60.f);
}
} // namespace

TEST(PzcmanMaze, EveryDotCanBeReachedAndTheTunnelWraps) {
    Maze m(Maze::Standard());
    std::vector<char> seen(static_cast<size_t>(m.width() * m.height()), 0);
    std::deque<Tile> q{m.runnerStart()};
    seen[m.runnerStart().y * m.width() + m.runnerStart().x] = 1;
    while (!q.empty()) {
        Tile t = q.front();
        q.pop_front();
        for (Tile n : {Tile{t.x + 1, t.y}, Tile{t.x - 1, t.y}, Tile{t.x, t.y + 1}, Tile{t.x, t.y - 1}}) {
            n = m.Wrap(n);
            if (!m.Open(n) || seen[n.y * m.width() + n.x]) continue;
            seen[n.y * m.width() + n.x] = 1;
            q.push_back(n);
        }
    }
    int dots = 0;
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) {
            char c = m.at({x, y});
            if (c == '.' || c == 'o') {
                ++dots;
                EXPECT_TRUE(seen[y * m.width() + x]) << "dot at " << x << "," << y;
            }
            if (c == 'H') {
                EXPECT_FALSE(seen[y * m.width() + x]) << "the runner got into the house";
            }
        }
    EXPECT_GT(dots, 100);
    EXPECT_TRUE(m.Open({-1, 9}));
    EXPECT_EQ(m.Wrap({-1, 9}).x, m.width() - 1);
    EXPECT_FALSE(m.Open({-1, 1})) << "only the tunnel row wraps";
}

TEST(PzcmanChasers, EachAimsByItsOwnRule) {
    const Vector2 runner{10.f, 10.f}, hunter{4.f, 10.f}, corner{-2.f, 22.f};
    struct Case {
        ChaserKind kind;
        Vector2 self, aim;
    } cases[] = {
        {ChaserKind::Hunter, {1.f, 1.f}, {10.f, 10.f}},
        {ChaserKind::Ambusher, {1.f, 1.f}, {10.f, 6.f}},    // four ahead (up)
        {ChaserKind::Flanker, {1.f, 1.f}, {16.f, 6.f}},     // (10,8) + ((10,8) - (4,10))
        {ChaserKind::Wanderer, {1.f, 1.f}, {10.f, 10.f}},   // far: after the runner
        {ChaserKind::Wanderer, {12.f, 12.f}, {-2.f, 22.f}}, // near: off to its corner
    };
    for (const Case& c : cases) {
        Vector2 aim = ChaserAim(c.kind, runner, Dir::Up, hunter, c.self, corner);
        EXPECT_NEAR(aim.x, c.aim.x, 1e-5f) << static_cast<int>(c.kind);
        EXPECT_NEAR(aim.y, c.aim.y, 1e-5f) << static_cast<int>(c.kind);
    }
}

TEST(PzcmanChasers, AtATileCentreAChaserTurnsTowardsItsAimButNeverStraightBack) {
    Maze m(Maze::Standard());
    // (4,3) is a crossing: open up, down, left and right.
    EXPECT_EQ(ChooseWay(m, {4, 3}, Dir::Right, {4.f, 20.f}), Dir::Down);
    EXPECT_EQ(ChooseWay(m, {4, 3}, Dir::Down, {4.f, -5.f}), Dir::Left)
        << "up is straight back: the next best";
    EXPECT_EQ(ChooseWay(m, {4, 3}, Dir::Left, {30.f, 3.f}), Dir::Up)
        << "right is back; up and down tie, up first";
    // A dead end turns it round.
    Maze pocket(kStrip);
    EXPECT_EQ(ChooseWay(pocket, {4, 1}, Dir::Right, {0.f, 0.f}), Dir::Left);
}

TEST(PzcmanGame, DotsPelletsAndEatenChasersScoreAndACatchCostsALife) {
    ChaseGame g;
    g.SkipReady();
    g.SetDesired(Dir::Left);
    Advance(g, 0.5f);
    EXPECT_GE(g.score(), 20);
    EXPECT_EQ(g.score() % 10, 0);

    // A pellet frightens the chasers out of the house; one eaten is 200, the next 400.
    ChaseGame p;
    p.SkipReady();
    Advance(p, 0.1f);
    ASSERT_EQ(p.chasers()[0].state, ChaserState::Active);
    p.runnerMover().pos = {1.f, 14.f}; // just below the pellet at (1,15)
    p.runnerMover().dir = Dir::Down;
    p.SetDesired(Dir::Down);
    const int before = p.score();
    Advance(p, 0.2f);
    EXPECT_EQ(p.score() - before, 10 + 50) << "the dot it was put on, then the pellet";
    EXPECT_EQ(p.chasers()[0].state, ChaserState::Frightened);
    EXPECT_GT(p.frightLeft(), 0.f);
    for (int i : {0, 1}) {
        p.chaser(i).state = ChaserState::Frightened;
        p.chaser(i).mover.pos = p.runner().pos;
    }
    const int beforeEat = p.score();
    p.Step(1.f / 60.f);
    EXPECT_EQ(p.score() - beforeEat, 200 + 400);
    EXPECT_EQ(p.chasers()[0].state, ChaserState::InHouse);
    // Back out of the house while the fright lasts, an eaten chaser hunts again.
    p.runnerMover().pos = {1.f, 29.f};
    p.runnerMover().dir = Dir::None;
    p.SetDesired(Dir::None);
    Advance(p, 3.2f);
    ASSERT_GT(p.frightLeft(), 0.f);
    EXPECT_EQ(p.chasers()[0].state, ChaserState::Active);

    // A chaser that is not frightened catches: a life goes and everyone starts again.
    ChaseGame c;
    c.SkipReady();
    Advance(c, 0.1f);
    c.chaser(0).mover.pos = c.runner().pos;
    c.Step(1.f / 60.f);
    EXPECT_EQ(c.lives(), ChaseGame::kStartLives - 1);
    EXPECT_EQ(c.runner().pos, Vector2(9.f, 15.f));
    EXPECT_TRUE(c.ready()) << "a READY pause after the lost life";
    for (int life = 1; life < ChaseGame::kStartLives; ++life) {
        c.SkipReady();
        Advance(c, 0.1f);
        c.chaser(0).mover.pos = c.runner().pos;
        c.Step(1.f / 60.f);
    }
    EXPECT_TRUE(c.over());
    const int final = c.score();
    Advance(c, 1.f);
    EXPECT_EQ(c.score(), final) << "nothing moves after the last life";
}

TEST(PzcmanGame, ClearingTheDotsMovesOnALevelAndTheLastLevelWins) {
    ChaseGame g{Maze(kStrip), 1};
    for (int level = 1; level <= ChaseGame::kLevels; ++level) {
        EXPECT_EQ(g.level(), level);
        EXPECT_EQ(g.dotsLeft(), 3);
        g.SkipReady();
        g.SetDesired(Dir::Right);
        Advance(g, 1.f);
    }
    EXPECT_TRUE(g.won());
    EXPECT_EQ(g.score(), 3 * 3 * 10);
}

TEST(PzcmanScene, ASwipeOrAnArrowKeySteersTheRunner) {
    Rig rig("pzcman");
    auto* board = FindObjectOfType<PzcmanBoard>();
    ASSERT_NE(board, nullptr);
    Vector2 c = board->ScreenCentre();
    rig.fixture.StepSeconds(ChaseGame::kReadySeconds);
    rig.Drag(c, c + Vector2(-60.f, 5.f), 4);
    EXPECT_EQ(board->desired(), Dir::Left);
    rig.Step(20);
    EXPECT_LT(board->chase().runner().pos.x, 9.f);
    rig.Drag(c, c + Vector2(3.f, 10.f), 4); // too short for a swipe
    EXPECT_EQ(board->desired(), Dir::Left);
    rig.PressKey(KeyCode::RightArrow);
    EXPECT_EQ(board->desired(), Dir::Right);
    rig.PressKey(KeyCode::W);
    EXPECT_EQ(board->desired(), Dir::Up);
}

TEST(PzcmanEndToEnd, TheAutoplayerAndAnIdleRunnerBothPlayToAnEndTheSameWayEachTime) {
    auto played = minigame_tests::RunFor("pzcman", true, 60 * 400);
    EXPECT_EQ(played["finished"], "true");
    EXPECT_GE(std::stoi(played["score"]), 500);
    EXPECT_EQ(played["nonfinite_frames"], "0");
    EXPECT_EQ(played, minigame_tests::RunFor("pzcman", true, 60 * 400));

    auto idle = minigame_tests::RunFor("pzcman", false, 60 * 120);
    EXPECT_EQ(idle["finished"], "false") << "the READY pause waits for a first way to go";
    EXPECT_EQ(idle["lives"], std::to_string(ChaseGame::kStartLives));
    EXPECT_EQ(idle["score"], "0");
}

// Scripted: five idle seconds at the start keep every life; the first arrow starts the chase,
// and after a lost life the maze waits for the player again.
TEST(PzcmanScene, TheReadyPauseKeepsTheLivesOfAnIdlePlayer) {
    Rig rig("pzcman");
    auto* board = FindObjectOfType<PzcmanBoard>();
    ASSERT_NE(board, nullptr);
    const auto start = board->chase().chasers();
    rig.fixture.StepSeconds(5.f);
    EXPECT_EQ(rig.Field("lives"), std::to_string(ChaseGame::kStartLives));
    EXPECT_TRUE(board->chase().ready());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(board->chase().chasers()[i].mover.pos, start[i].mover.pos) << "chaser " << i;
    EXPECT_NE(FindObjectOfType<minigames::MiniGame>()->statusText->text.find("READY"), std::string::npos);
    rig.PressKey(KeyCode::LeftArrow);
    rig.Step(10);
    EXPECT_FALSE(board->chase().ready());
    EXPECT_LT(board->chase().runner().pos.x, 9.f);
    for (int i = 0; i < 60 * 120 && rig.Field("lives") == std::to_string(ChaseGame::kStartLives); ++i)
        rig.Step();
    ASSERT_EQ(rig.Field("lives"), std::to_string(ChaseGame::kStartLives - 1));
    rig.fixture.StepSeconds(5.f);
    EXPECT_EQ(rig.Field("lives"), std::to_string(ChaseGame::kStartLives - 1)) << "idle again after the loss";
}
