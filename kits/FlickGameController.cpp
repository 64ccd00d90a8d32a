#include "kits/FlickGameController.h"

#include <cmath>
#include <cstdio>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/physics/Rigidbody.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/prefs/SaturatingAdd.h"
#include "engine_interface/ui/Ui.h"
#include "kits/FlickBoard.h"
#include "kits/FlickTournament.h"

namespace kits {

namespace {

constexpr int kWinMoney = 100;
constexpr int kDrawMoney = 25;

// Rounds up, so the clock shows 00:00 only once no time is left: 59.2 seconds gives 60 and prints
// 01:00.
std::string Clock(float seconds) {
    const int s = static_cast<int>(std::ceil(std::max(0.f, seconds)));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
    return buf;
}

// The shoot-out's counter: the pair of kicks under way, five and then sudden death.
std::string KickLabel(int kicksTaken) {
    const int pair = kicksTaken / 2 + 1;
    return pair <= 5 ? "KICK " + std::to_string(pair) + " OF 5" : "SUDDEN DEATH";
}

bool FiniteObject(const eng::GameObject& o) {
    return eng::IsFinite(o.transform().position());
}

} // namespace

FlickGameController* FlickGameController::Find() {
    eng::GameObject* o = eng::FindWithTag(kTag);
    return o ? o->GetComponent<FlickGameController>() : nullptr;
}

void FlickGameController::Awake() {
    otherTag = gameMode == 1 ? "Player_2" : "Opponent";
    launches = {{"Player", 0}, {otherTag, 0}};
}

void FlickGameController::Start() {
    clockLeft = matchSeconds;
    round = 1;
    GiveTurn(true);
    turns = 0;
    firstSideTurns = otherSideTurns = 0;
    // The sides glide onto their places first: a launch during the glide would be lost in it.
    restarting = true;
    canShoot = false;
    StartCoroutine(Opening());
    RefreshTexts();
}

eng::Routine FlickGameController::Opening() {
    co_await eng::WaitSeconds{kOpeningSeconds};
    restarting = false;
    GiveTurn(true);
    turns = 0;
    firstSideTurns = otherSideTurns = 0;
}

float FlickGameController::TurnSeconds(bool firstSide) const {
    return kBaseTurnSeconds + (firstSide ? playerTimeValue : otherTimeValue);
}

eng::Vector3 FlickGameController::PenaltySpot(bool firstSide) const {
    // In odd rounds the first side gets kKickSpot and the other kKeeperSpot. In round 2 firstKicks
    // is false, so a false firstSide matches it and the other side kicks.
    const bool firstKicks = round % 2 == 1;
    return firstSide == firstKicks ? kKickSpot : kKeeperSpot;
}

void FlickGameController::FreeCorneredBall() {
    const eng::Vector3 b = ball->transform().position();
    const float fromSide = board::kHalfWidth - std::fabs(b.y - board::kCentreY);
    const float fromEnd = board::kHalfLength - std::fabs(b.x);
    cornerTurns = fromSide <= kCornerZone && fromEnd <= kCornerZone ? cornerTurns + 1 : 0;
    if (cornerTurns < kStuckTurns) return;
    cornerTurns = 0;
    // Along the diagonal towards the centre, to the first spot no unit covers.
    const float sx = b.x > 0.f ? -1.f : 1.f, sy = b.y > board::kCentreY ? -1.f : 1.f;
    const float clear = board::kUnitRadius + board::kBallRadius + 0.1f;
    std::vector<eng::Vector3> units;
    for (const char* tag : {"Player", "Player_2", "Opponent"})
        for (eng::GameObject* o : eng::FindGameObjectsWithTag(tag))
            units.push_back(o->transform().position());
    for (float step = 2.5f; step <= 8.f; step += 0.5f) {
        const eng::Vector3 at(b.x + sx * step, b.y + sy * step * 0.5f, b.z);
        bool free = true;
        for (const eng::Vector3& u : units)
            free = free && eng::Distance(eng::Vector3(u.x, u.y, 0.f), eng::Vector3(at.x, at.y, 0.f)) > clear;
        if (!free) continue;
        ResetBall(at);
        ++ballsFreed;
        eng::Log("ball freed from the corner");
        return;
    }
}

float FlickGameController::WallDistance(eng::Vector2 p) {
    const float dy = board::kHalfWidth - std::fabs(p.y - board::kCentreY);
    const bool inMouth = std::fabs(p.y - board::kCentreY) < board::kGoalHalfMouth;
    const float dx = inMouth ? 1e9f : board::kHalfLength - std::fabs(p.x);
    return std::min(dx, dy);
}

void FlickGameController::GiveTurn(bool firstSide) {
    if (!penaltyMode && turns > 0 && ball) {
        ++turnsEnded;
        const eng::Vector3 b = ball->transform().position();
        if (WallDistance({b.x, b.y}) <= kNearWall) ++turnsNearWall;
        FreeCorneredBall();
    }
    playersTurn = firstSide;
    opponentsTurn = !firstSide;
    // Against the computer only the first side launches by hand; two players share the device.
    canShoot = gameMode == 1 ? true : firstSide;
    turnLeft = TurnSeconds(firstSide);
    m_dived = false;
    ++turns;
    ++(firstSide ? firstSideTurns : otherSideTurns);
    RefreshTexts();
}

eng::Routine FlickGameController::postShot(std::string tag) {
    // The routine runs on the launching unit's component; the flow may be gone with the scene.
    eng::Ref<FlickGameController> self(this);
    shotPending = true;
    m_goalDuringShot = false;
    ++launches[tag];
    // The second side (the computer, or the second player) attacks the goal at negative x.
    const int attack = tag == "Player" ? 1 : -1;
    bool judged = false;
    float waited = 0.f;
    while (waited < kSettleSeconds) {
        co_await eng::NextFrame{};
        if (!self) co_return;
        waited += eng::Time::deltaTime();
        if (!judged && !penaltyMode && BallHeadsIntoGoal(attack)) {
            judged = true;
            ++shotsAtGoal[tag];
        }
        if (goalHappened || gameFinished) {
            shotPending = false;
            co_return; // the goal handling restarts play
        }
    }
    if (penaltyMode) AfterPenaltyKick(tag, 0);
    co_await eng::WaitSeconds{kHandOverSeconds};
    if (!self) co_return;
    shotPending = false;
    if (gameFinished || goalHappened) co_return;
    GiveTurn(tag != "Player");
}

bool FlickGameController::PenaltyKick(const std::string& tag, eng::Vector2 direction, float speed) {
    if (!penaltyMode || !ball || shotPending || restarting || gameFinished) return false;
    const float len = eng::Magnitude(direction);
    if (!(len > 1e-4f) || !std::isfinite(speed)) return false;
    direction = direction / len;
    if (auto* rb = ball->GetComponent<eng::Rigidbody>()) {
        rb->SetAngularVelocity(eng::vec::zero);
        rb->SetVelocity({direction.x * speed, direction.y * speed, 0.f});
    }
    eng::Log("kick: " + tag);
    for (auto& hook : onPenaltyKick)
        hook(tag, direction, speed);
    StartCoroutine(postShot(tag));
    return true;
}

void FlickGameController::KeeperDive(eng::GameObject& keeper, const penalty::Dive& dive) {
    if (!penaltyMode || m_dived || gameFinished || restarting) return;
    m_dived = true;
    StartCoroutine(Dive(eng::Ref<eng::GameObject>(&keeper), dive));
}

eng::Routine FlickGameController::Dive(eng::Ref<eng::GameObject> keeper, penalty::Dive dive) {
    if (!keeper) co_return;
    const float fromY = keeper->transform().position().y;
    const int turn = turns;
    float t = 0.f;
    // The keeper is driven by its velocity, so the ball meets a moving body and bounces off it.
    while (t <= dive.delay + dive.seconds) {
        co_await eng::NextFrame{};
        if (!keeper || turns != turn) co_return;
        const float dt = eng::Time::deltaTime();
        if (dt <= 0.f) continue;
        t += dt;
        auto* rb = keeper->GetComponent<eng::Rigidbody>();
        if (!rb) co_return;
        const float y = keeper->transform().position().y;
        rb->SetVelocity({rb->velocity().x, (penalty::DiveY(dive, fromY, t) - y) / dt, 0.f});
    }
    if (keeper)
        if (auto* rb = keeper->GetComponent<eng::Rigidbody>()) rb->SetVelocity({rb->velocity().x, 0.f, 0.f});
}

void FlickGameController::AfterPenaltyKick(const std::string& tag, int result) {
    ++kicksTaken;
    if (recordKick) StartCoroutine(recordKick(tag, result));
    round = tag == "Player" ? 2 : 1;
    ResetBall(kBallSpot);
    for (auto& place : placePenaltySides)
        place();
}

void FlickGameController::BallInGoal(bool againstFirstSide) {
    if (goalHappened || gameFinished) return; // counted once
    goalHappened = true;
    canShoot = false;
    if (shotPending) ++goalsByLaunch;
    shotPending = false;
    if (againstFirstSide)
        ++otherGoals;
    else
        ++playerGoals;
    eng::Log(std::string("goal: ") + (againstFirstSide ? otherTag : "Player"));
    RefreshTexts();
    StartCoroutine(AfterGoal(againstFirstSide));
}

eng::Routine FlickGameController::AfterGoal(bool firstSideConceded) {
    restarting = true;
    co_await eng::WaitSeconds{0.6f}; // let the goal be seen
    if (penaltyMode) {
        // In the shoot-out the kicker scored: a goal against the first side was the other side's kick.
        const std::string kicker = firstSideConceded ? otherTag : std::string("Player");
        AfterPenaltyKick(kicker, 1);
        co_await eng::WaitSeconds{1.f + kRestartPause};
        restarting = false;
        goalHappened = false;
        if (!gameFinished) GiveTurn(round % 2 == 1);
        co_return;
    }
    ResetBall({0.f, board::kCentreY, board::kPieceDepth});
    for (auto& restart : restartSides)
        restart();
    co_await eng::WaitSeconds{1.f / 0.6f + kRestartPause};
    restarting = false;
    goalHappened = false;
    if (!gameFinished) GiveTurn(firstSideConceded); // the conceding side starts
}

void FlickGameController::ResetBall(const eng::Vector3& at) {
    if (!ball) return;
    if (auto* rb = ball->GetComponent<eng::Rigidbody>()) {
        rb->SetVelocity(eng::vec::zero);
        rb->SetAngularVelocity(eng::vec::zero);
    }
    ball->transform().SetPosition(at);
}

void FlickGameController::Update() {
    if (ball && !FiniteObject(*ball)) ++nonfiniteFrames;
    if (gameFinished) return;
    const float dt = eng::Time::deltaTime();
    m_hintLeft = std::max(0.f, m_hintLeft - dt);
    if (!penaltyMode && !restarting) clockLeft = std::max(0.f, clockLeft - dt);
    if (!shotPending && !restarting) {
        turnLeft -= dt;
        if (turnLeft <= 0.f) {
            // A side that never launches loses its turn; the hand-over re-arms the shot.
            if (penaltyMode) AfterPenaltyKick(playersTurn ? std::string("Player") : otherTag, 0);
            if (!gameFinished) GiveTurn(!playersTurn);
        }
    }
    // Golden goal: the first goal ends it.
    if (goldenGoal && playerGoals != otherGoals) EndGame();
    // Full time waits for the last launch to settle; a level knockout match goes to golden goal.
    if (!gameFinished && !penaltyMode && clockLeft <= 0.f && !shotPending && !restarting) {
        if (tournamentMatch && !goldenGoal && playerGoals == otherGoals) {
            goldenGoal = true;
            clockLeft = kGoldenGoalSeconds;
            ShowHint("GOLDEN GOAL!", 3.f);
            eng::Log("golden goal");
        } else {
            EndGame();
        }
    }
    RefreshTexts();
}

std::string FlickGameController::Winner() const {
    if (!gameFinished) return "";
    if (playerGoals > otherGoals) return "Player";
    if (otherGoals > playerGoals) return otherTag;
    return "draw";
}

void FlickGameController::EndGame() {
    if (m_ended) return;
    m_ended = true;
    gameFinished = true;
    canShoot = false;
    playersTurn = opponentsTurn = false;
    const std::string winner = Winner();
    if (gameMode == 0 && rewardsForPlayer) {
        auto add = [](const char* key, int amount) {
            eng::PlayerPrefs::SetInt(key, eng::SaturatingAdd(eng::PlayerPrefs::GetInt(key), amount));
        };
        if (winner == "Player") {
            add("PlayerWins", 1);
            coinsEarned = kWinMoney;
        } else if (winner == "draw" && !penaltyMode) {
            coinsEarned = kDrawMoney; // a level shoot-out has no draw to pay: it plays on
        }
        if (coinsEarned > 0) add("PlayerMoney", coinsEarned);
        eng::PlayerPrefs::Save();
    }
    if (tournamentMatch) FlickTournament::RecordMatch(playerGoals, otherGoals);
    eng::Log("game over: " + winner);
    if (winnerPanel) winnerPanel->SetActive(true);
    if (winnerText) {
        const std::string who = winner == "draw"       ? "DRAW"
                                : winner == "Player"   ? (gameMode == 1 ? "PLAYER 1 WINS" : "YOU WIN")
                                : winner == "Player_2" ? "PLAYER 2 WINS"
                                                       : "COMPUTER WINS";
        winnerText->text = who + "  " + std::to_string(playerGoals) + " - " + std::to_string(otherGoals);
    }
    if (endStatsText) endStatsText->text = EndStats();
    RefreshTexts();
}

bool FlickGameController::BallHeadsIntoGoal(int attack, float minSpeed) const {
    if (!ball) return false;
    const auto* rb = ball->GetComponent<eng::Rigidbody>();
    if (!rb) return false;
    const eng::Vector3 p = ball->transform().position(), v = rb->velocity();
    if (v.x * v.x + v.y * v.y < minSpeed * minSpeed) return false;
    float y = 0.f;
    return penalty::CrossingY({p.x, p.y}, {v.x, v.y}, static_cast<float>(attack) * board::kGoalLineX, y) &&
           y > board::MouthBottom() && y < board::MouthTop();
}

std::string FlickGameController::EndStats() const {
    auto pair = [](int a, int b) { return std::to_string(a) + " - " + std::to_string(b); };
    std::string out;
    if (gameMode == 0 && rewardsForPlayer)
        out = coinsEarned > 0 ? "+" + std::to_string(coinsEarned) + " COINS\n" : std::string("NO COINS\n");
    const auto count = [this](const std::string& tag) {
        const auto it = launches.find(tag);
        return it == launches.end() ? 0 : it->second;
    };
    out += "LAUNCHES " + pair(count("Player"), count(otherTag));
    if (!penaltyMode) {
        const auto shots = [this](const std::string& tag) {
            const auto it = shotsAtGoal.find(tag);
            return it == shotsAtGoal.end() ? 0 : it->second;
        };
        const int total = firstSideTurns + otherSideTurns;
        const int share = total > 0 ? (100 * firstSideTurns + total / 2) / total : 50;
        out += "   SHOTS " + pair(shots("Player"), shots(otherTag)) + "   TURNS " + std::to_string(share) +
               "% - " + std::to_string(100 - share) + "%";
    }
    return out;
}

void FlickGameController::ShowHint(const std::string& text, float seconds) {
    m_hint = text;
    m_hintLeft = seconds;
    RefreshTexts();
}

void FlickGameController::Quit() {
    eng::SceneManager::LoadScene(quitScene);
}

void FlickGameController::Restart() {
    eng::SceneManager::LoadScene(eng::SceneManager::ActiveSceneName());
}

void FlickGameController::RefreshTexts() {
    if (scoreText) scoreText->text = std::to_string(playerGoals) + " - " + std::to_string(otherGoals);
    if (clockText)
        clockText->text = penaltyMode ? KickLabel(gameFinished ? std::max(0, kicksTaken - 1) : kicksTaken)
                                      : (goldenGoal ? "GOLDEN " : "") + Clock(clockLeft);
    if (countdownText)
        countdownText->text =
            std::to_string(static_cast<int>(std::ceil(std::max(0.f, kickIn > 0.f ? kickIn : turnLeft))));
    if (turnText) {
        std::string who;
        if (gameFinished)
            who = penaltyMode ? "SHOOT-OUT" : "FULL TIME";
        else if (goalHappened)
            who = "GOAL!";
        else if (penaltyMode && gameMode == 0)
            who = playersTurn ? "YOUR KICK" : kickIn > 0.f ? "GET READY" : "SWIPE TO SAVE";
        else if (playersTurn)
            who = gameMode == 1 ? "PLAYER 1" : "YOUR TURN";
        else
            who = gameMode == 1 ? "PLAYER 2" : "COMPUTER";
        turnText->text = m_hintLeft > 0.f && !gameFinished ? m_hint : who;
    }
}

void FlickGameController::ReportSummary() {
    if (penaltyMode) return; // the shoot-out reports its own lines
    auto& r = eng::Engine::Current().report();
    r["score"] = "[" + std::to_string(playerGoals) + "," + std::to_string(otherGoals) + "]";
    r["turns"] = std::to_string(turns);
    r["launches"] = "{\"Player\":" + std::to_string(launches["Player"]) + ",\"" + otherTag +
                    "\":" + std::to_string(launches[otherTag]) + "}";
    r["goals_by_launch"] = std::to_string(goalsByLaunch);
    r["finished"] = gameFinished ? "true" : "false";
    const std::string w = Winner();
    r["winner"] = w.empty() ? "null" : "\"" + w + "\"";
    r["nonfinite_frames"] = std::to_string(nonfiniteFrames);
    char share[16];
    std::snprintf(share, sizeof share, "%.3f",
                  turnsEnded > 0 ? static_cast<double>(turnsNearWall) / turnsEnded : 0.0);
    r["wall_share"] = share;
}

} // namespace kits
