#include "soccer/MatchStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "soccer/InGameState_Script.h"
#include "soccer/SoccerBallController.h"

namespace soccer {

// Every tag other than the two human ones counts as the computer side, an empty or unrelated tag
// included, so callers must pass a player's or keeper's tag.
Side SideOfTag(const std::string& tag) {
    return tag == "PlayerTeam1" || tag == "GoalKeeper" ? Side::Human : Side::Computer;
}

void MatchStats::ObserveState(InGameState s) {
    const int i = static_cast<int>(s);
    // Makes repeated calls harmless: several in one frame count one entry. It also keeps a restart
    // open when it is counted while the state is still PLAYING, since seeing PLAYING again does
    // not reach the completion step below.
    if (i == m_lastState) return;
    m_lastState = i;
    if (i >= 0 && i < kInGameStateCount) ++stateEntries[static_cast<size_t>(i)];
    // A negative first value means not yet taken, so only the first score recorded at MetaEnded is
    // kept.
    if (s == InGameState::MetaEnded && halfTimeScore[0] < 0)
        if (const InGameState_Script* flow = m_flow.Get()) halfTimeScore = {flow->score_eq1, flow->score_eq2};
    // Moving between restart states keeps the restart open. The first state outside them closes
    // it: PLAYING as completed, anything else as abandoned.
    if (m_runningRestart < 0 || IsRestartState(s)) return;
    const auto running = static_cast<size_t>(m_runningRestart);
    ++(s == InGameState::PLAYING ? restartsCompleted : restartsAbandoned)[running];
    m_runningRestart = -1;
}

void MatchStats::CountRestartStarted(Restart r) {
    // One slot holds the open restart, so a new one closes the old as abandoned. A throw-in
    // followed by a corner before play resumes gives two started, one abandoned and, once PLAYING
    // is seen, one completed.
    if (m_runningRestart >= 0) ++restartsAbandoned[static_cast<size_t>(m_runningRestart)];
    m_runningRestart = static_cast<int>(r);
    ++restartsStarted[static_cast<size_t>(r)];
}

void MatchStats::Start() {
    m_flow.Reset(GetComponent<InGameState_Script>());
}

void MatchStats::LateUpdate() {
    InGameState_Script* flow = m_flow.Get();
    if (!flow) return;
    ObserveState(flow->state);
    lastScore = {flow->score_eq1, flow->score_eq2};
    m_strength = flow->strengthApplies ? RulesOf(flow->strength).name : ""; // kept for the hand-over
    bool finite = true;
    auto check = [&](const eng::Ref<eng::GameObject>& obj) {
        if (obj && !eng::IsFinite(obj->transform().position())) finite = false;
    };
    for (auto& p : flow->players)
        check(p);
    for (auto& p : flow->oponents)
        check(p);
    check(flow->keeper);
    check(flow->keeper_oponent);
    check(flow->ballPrefab);
    if (!finite) ++nonFiniteFrames;
    ObserveBall(*flow);
    ObserveStillness(*flow);
}

void MatchStats::ObserveStillness(const InGameState_Script& flow) {
    if (!flow.ballPrefab) return;
    const eng::Vector3 at = flow.ballPrefab->transform().position();
    const float dt = eng::Time::deltaTime();
    const bool counted = flow.state == InGameState::PLAYING || IsRestartState(flow.state);
    const bool still = dt > 0.f && eng::Distance(at, m_ballAt) <= kStillSpeed * dt;
    m_ballAt = at;
    if (flow.state == InGameState::PLAYING) ballWidestX = std::max(ballWidestX, std::fabs(at.x));
    if (dt <= 0.f) return; // a paused frame neither moves nor waits
    m_stillFor = counted && still ? m_stillFor + dt : 0.f;
    if (m_stillFor > longestStillSeconds) longestStillSeconds = m_stillFor;
}

// Who holds the ball: possession time, and whether a pass found a team-mate.
void MatchStats::ObserveBall(const InGameState_Script& flow) {
    const SoccerBallController* ball = flow.sphere.Get();
    if (!ball || !ball->owner) return;
    m_shotLoose = false;
    const eng::GameObject* holder = ball->owner.Get();
    const bool human = PlaysForHumanSide(holder);
    if (!human && !PlaysForComputerSide(holder)) return;
    const Side side = human ? Side::Human : Side::Computer;
    if (flow.state == InGameState::PLAYING) sides[Index(side)].possessionSeconds += eng::Time::deltaTime();
    if (m_passBy >= 0) {
        if (m_passBy == static_cast<int>(side)) ++sides[static_cast<size_t>(m_passBy)].passesCompleted;
        m_passBy = -1;
    }
}

void MatchStats::OnApplicationQuit() {
    // Set before writing, so the OnDestroy that follows at shutdown does not add the same match
    // again as last_match.
    m_quitting = true;
    WriteReport();
}

void MatchStats::OnDestroy() {
    if (m_quitting || !eng::Engine::HasCurrent()) return;
    std::string match = "{";
    // The opening brace alone has length 1, so the first key gets no comma and each later one
    // does. Values go in unquoted because they are already JSON.
    for (const auto& [key, value] : Entries())
        match += (match.size() > 1 ? ",\"" : "\"") + key + "\":" + value;
    eng::Engine::Current().report()["last_match"] = match + "}";
}

void MatchStats::WriteReport() const {
    if (!eng::Engine::HasCurrent()) return;
    for (auto& [key, value] : Entries())
        eng::Engine::Current().report()[key] = value;
}

std::map<std::string, std::string> MatchStats::Entries() const {
    std::map<std::string, std::string> r;
    const InGameState_Script* flow = GetComponent<InGameState_Script>();
    // While the scene is taken down the flow may be gone: the score seen last stands in for it.
    std::array<int, 2> score = lastScore;
    if (flow) score = {flow->score_eq1, flow->score_eq2};
    const bool scored = flow || score[0] >= 0;
    if (scored) r["score"] = "[" + std::to_string(score[0]) + "," + std::to_string(score[1]) + "]";
    if (halfTimeScore[0] >= 0)
        r["half_time_score"] =
            "[" + std::to_string(halfTimeScore[0]) + "," + std::to_string(halfTimeScore[1]) + "]";

    std::string states = "{";
    for (int i = 0; i < kInGameStateCount; ++i) {
        if (stateEntries[static_cast<size_t>(i)] == 0) continue;
        if (states.size() > 1) states += ",";
        states += "\"" + std::string(InGameStateName(static_cast<InGameState>(i))) +
                  "\":" + std::to_string(stateEntries[static_cast<size_t>(i)]);
    }
    r["states"] = states + "}";

    auto pair = [&](int PerSide::*field) {
        return "{\"human\":" + std::to_string(sides[0].*field) +
               ",\"computer\":" + std::to_string(sides[1].*field) + "}";
    };
    r["passes"] = pair(&PerSide::passes);
    r["shots"] = pair(&PerSide::shots);
    r["tackles"] = pair(&PerSide::tackles);
    r["duels_won"] = pair(&PerSide::duelsWon);
    r["shots_on_target"] = pair(&PerSide::shotsOnTarget);
    if (!m_strength.empty()) r["strength"] = "\"" + m_strength + "\"";
    {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(longestStillSeconds));
        r["longest_still_seconds"] = buf;
        std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(ballWidestX));
        r["ball_widest_x"] = buf;
    }
    r["nonfinite_frames"] = std::to_string(nonFiniteFrames);
    if (scored)
        r["goals"] =
            "{\"human\":" + std::to_string(score[0]) + ",\"computer\":" + std::to_string(score[1]) + "}";
    static constexpr const char* kRestartNames[kRestartKinds] = {"free_kick", "throw_in", "corner",
                                                                 "goal_kick"};
    auto restarts = [&](const std::array<int, kRestartKinds>& counts) {
        std::string out = "{";
        for (size_t i = 0; i < counts.size(); ++i)
            out += std::string(i ? "," : "") + "\"" + kRestartNames[i] + "\":" + std::to_string(counts[i]);
        return out + "}";
    };
    r["restarts"] = restarts(restartsStarted);
    r["restarts_completed"] = restarts(restartsCompleted);
    r["restarts_abandoned"] = restarts(restartsAbandoned);
    r["goal_kicks_from_line"] = "{\"after_shot\":" + std::to_string(goalKicksAfterShot) +
                                ",\"other\":" + std::to_string(goalKicksFromLine - goalKicksAfterShot) + "}";
    r["keeper_catches"] = "{\"human\":" + std::to_string(keeperCatches[0]) +
                          ",\"computer\":" + std::to_string(keeperCatches[1]) + "}";
    r["fouls"] = "{\"human\":" + std::to_string(fouls[0]) + ",\"computer\":" + std::to_string(fouls[1]) + "}";
    r["penalties"] =
        "{\"human\":" + std::to_string(penalties[0]) + ",\"computer\":" + std::to_string(penalties[1]) + "}";
    r["keeper_throws"] = "{\"human\":" + std::to_string(keeperThrows[0]) +
                         ",\"computer\":" + std::to_string(keeperThrows[1]) + "}";
    r["misjudged"] = "{\"own_end_corners\":" + std::to_string(ownEndCorners) +
                     ",\"wrong_side_throw_ins\":" + std::to_string(wrongSideThrowIns) +
                     ",\"keeper_own_goals\":" + std::to_string(keeperOwnGoals) + "}";

    if (flow && flow->ballPrefab) {
        const eng::Vector3 b = flow->ballPrefab->transform().position();
        char buf[96];
        std::snprintf(buf, sizeof buf, "[%.3f,%.3f,%.3f]", b.x, b.y, b.z);
        r["ball"] = buf;
    }
    return r;
}

} // namespace soccer
