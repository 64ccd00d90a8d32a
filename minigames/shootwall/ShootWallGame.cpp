#include "minigames/shootwall/ShootWallGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/physics/PhysicsTypes.h"
#include "engine_interface/render/Camera.h"
#include "minigames/common/Pointer.h"

namespace minigames::shootwall {

using namespace eng;

void ShootWallBall::OnCollisionEnter(const Collision& c) {
    if (owner && c.gameObject) owner->BallStruck(*c.gameObject);
}

void ShootWallGame::Start() {
    StartLevel(1);
}

void ShootWallGame::StartLevel(int level) {
    m_level = level;
    m_targets = LevelTargets(level);
    m_ballsLeft = kBallsPerRound;
    m_roundHits = 0;
    m_clock = 0.f;
    m_wind = RoundWind(level, Random::Value(), Random::Range(0, 2) == 1);
    if (game) {
        char wind[32];
        std::snprintf(wind, sizeof wind, "%.1f", std::fabs(m_wind));
        game->SetStatus("Level " + std::to_string(level) + ": hit " + std::to_string(kHitsToAdvance) +
                        " of ten. Wind " + wind + (m_wind > 0.f ? " to the right" : " to the left"));
        game->Report("wind", wind);
        game->Report("level", std::to_string(level));
    }
    Layout();
}

void ShootWallGame::FixedUpdate() {
    // The wind pushes a ball in flight sideways.
    if (m_state != State::Flying || !ball) return;
    Vector3 v = ball->velocity();
    v.x += m_wind * Time::fixedDeltaTime();
    ball->SetVelocity(v);
}

bool ShootWallGame::Kick(Vector2 drag) {
    if (m_state != State::Ready || !ball || !game || game->finished()) return false;
    Vector3 v = KickVelocity(drag);
    // A drag that is too short or points down costs no ball.
    if (v == Vector3(0.f)) return false;
    ball->SetVelocity(v);
    ball->SetAngularVelocity({-v.z * 2.f, 0.f, 0.f});
    m_state = State::Flying;
    m_stateTime = 0.f;
    --m_ballsLeft;
    return true;
}

void ShootWallGame::BallStruck(const GameObject& other) {
    // Resolve leaves Flying, so a second touch of the wall by the same ball is ignored, as are
    // touches of other objects.
    if (m_state != State::Flying || other.name != "Wall" || !ball) return;
    Vector3 p = ball->position();
    Resolve(TargetHit(m_targets, {p.x, p.y}, m_clock));
}

void ShootWallGame::Resolve(int target) {
    if (target >= 0) {
        if (m_pulse.size() < m_targets.size()) m_pulse.resize(m_targets.size(), 0.f);
        m_pulse[static_cast<size_t>(target)] = 0.5f;
        ++m_roundHits;
        ++m_totalHits;
        game->AddScore(m_targets[target].points);
        game->SetStatus("Hit! " + std::to_string(m_targets[target].points) + " points, " +
                        std::to_string(m_ballsLeft) + " balls left");
    } else {
        game->SetStatus("Missed, " + std::to_string(m_ballsLeft) + " balls left");
    }
    game->Report("hits", std::to_string(m_totalHits));
    m_state = State::Back;
    m_stateTime = 0.f;
}

void ShootWallGame::EndBall() {
    m_state = State::Ready;
    if (ball) {
        ball->SetPosition(spot);
        // Both velocities are cleared, or the ball would carry its rebound and spin away from the
        // spot.
        ball->SetVelocity(Vector3(0.f));
        ball->SetAngularVelocity(Vector3(0.f));
    }
    game->Report("balls_left", std::to_string(m_ballsLeft));
    if (m_ballsLeft > 0) return;
    // Reached after the tenth ball, so a round is played out even when enough hits come early.
    // Three hits end the game; four move on, or win on the last level.
    if (m_roundHits < kHitsToAdvance) {
        game->Finish(false, "Round over",
                     std::to_string(m_roundHits) + " hits on level " + std::to_string(m_level) + "; " +
                         std::to_string(kHitsToAdvance) + " move you on");
    } else if (m_level >= kLevels) {
        game->Finish(true, "Wall cleared!", "Every level done with " + std::to_string(m_totalHits) + " hits");
    } else {
        StartLevel(m_level + 1);
    }
}

void ShootWallGame::Update() {
    if (!game) return;
    // On a narrow screen the view widens until the whole wall shows.
    if (Camera* cam = Camera::main()) {
        const float aspect = std::max(0.1f, cam->aspect());
        // Finds the vertical angle that keeps 20 degrees visible either side of the middle. An
        // aspect of 0.5 needs about 72 degrees; 16:9 needs about 23 and is raised to fieldOfView.
        const float needed = 2.f * std::atan(std::tan(20.f * kDeg2Rad) / aspect) * kRad2Deg;
        cam->fieldOfView = std::clamp(needed, fieldOfView, 100.f);
    }
    const float dt = Time::deltaTime();
    m_clock += dt;
    m_stateTime += dt;
    if (!game->finished() && m_state == State::Ready) {
        PointerFrame p = ReadPointer();
        if (p.down && p.position.y < Screen::height() * 0.75f && !ui::HitTest(CurrentScene(), p.position)) {
            m_pressed = true;
            m_pressAt = p.position;
        }
        // A pointer that is no longer held counts as a release too, so a missed up event cannot
        // leave the press stuck.
        if (m_pressed && (p.up || !p.held)) {
            m_pressed = false;
            const float scale = Screen::height() > 0 ? 720.f / static_cast<float>(Screen::height()) : 1.f;
            Kick((p.position - m_pressAt) * scale);
        }
    }
    if (m_state == State::Flying && ball) {
        // A kick that never reaches the wall (short, wide, or over it) is a miss.
        Vector3 p = ball->position();
        // A ball that goes over the wall is caught by the time limit.
        if (m_stateTime > giveUpAfter || p.z < -2.f || std::fabs(p.x) > 20.f) Resolve(-1);
    } else if (m_state == State::Back && m_stateTime >= backAfter) {
        EndBall();
    }
    Layout();
    game->NoteFrame(!ball || IsFinite(ball->position()));
}

void ShootWallGame::Layout() {
    for (size_t i = 0; i < targetObjects.size(); ++i) {
        if (!targetObjects[i]) continue;
        bool used = i < m_targets.size();
        targetObjects[i]->SetActive(used);
        if (!used) continue;
        Vector2 at = m_targets[i].At(m_clock);
        targetObjects[i]->transform().SetPosition({at.x, at.y, kKickDistance - 0.02f});
        float& p = i < m_pulse.size() ? m_pulse[i] : m_idlePulse;
        p = std::max(0.f, p - Time::deltaTime());
        const float d = 2.f * m_targets[i].radius * (1.f + 0.8f * p);
        targetObjects[i]->transform().SetLocalScale({d, 0.01f, d});
    }
}

} // namespace minigames::shootwall
