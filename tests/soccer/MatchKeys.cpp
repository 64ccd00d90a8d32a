#include "tests/soccer/MatchKeys.h"

#include <cmath>
#include <limits>

#include "engine_interface/ui/Ui.h"
#include "soccer/Camera_Script.h"
#include "soccer/SoccerPlayerController.h"

namespace soccer_test {

using eng::GameObject;
using eng::KeyCode;
using eng::Vector3;

namespace {

constexpr float kOpponentGoalZ = 70.f;  // the human side attacks +z
constexpr float kShootFromZ = 48.f;     // shoots once this far up the pitch...
constexpr float kShootHalfWidth = 18.f; // ...and this near the middle

Vector3 Level(const Vector3& v) {
    return Vector3(v.x, 0.f, v.z);
}

bool Shown(eng::Scene& scene, const char* name) {
    const GameObject* o = scene.Find(name);
    return o && o->activeInHierarchy();
}

} // namespace

void KeyPlayer::Run(const Vector3& world) {
    float h = 0.f, v = 0.f;
    const Vector3 d = eng::Normalized(Level(world));
    if (eng::Magnitude(d) > 0.f) {
        const soccer::KeyAxes axes = soccer::MatchKeyAxes();
        h = eng::Dot(d, axes.right);
        v = eng::Dot(d, axes.up);
    }
    Hold(KeyCode::RightArrow, h > 0.38f);
    Hold(KeyCode::LeftArrow, h < -0.38f);
    Hold(KeyCode::UpArrow, v > 0.38f);
    Hold(KeyCode::DownArrow, v < -0.38f);
}

void KeyPlayer::Tap(KeyCode k) {
    m_f.input().KeyEvent(k, true);
    m_tapped = k;
}

void KeyPlayer::Step() {
    m_f.Step();
    if (m_tapped != KeyCode::None) m_f.input().KeyEvent(m_tapped, false);
    m_tapped = KeyCode::None;
}

void KeyPlayer::StepSeconds(float seconds) {
    for (float t = 0.f; t < seconds; t += m_f.frameSeconds())
        Step();
}

void KeyPlayer::Hold(KeyCode k, bool down) {
    m_f.input().KeyEvent(k, down);
}

bool KeyPolicy::Ready(float& since, float wait) {
    if (since < wait) return false;
    since = 0.f;
    return true;
}

void KeyPolicy::Decide() {
    const float dt = m_f.frameSeconds();
    m_sinceEnter += dt;
    m_sinceAction += dt;
    eng::Scene& scene = m_f.scene();
    // The kick-off and statistics panels: Enter, as their buttons say.
    if ((Shown(scene, "KickOffButton") || Shown(scene, "ContinueButton")) && Ready(m_sinceEnter, 1.f)) {
        m_keys.Stop();
        m_keys.Tap(KeyCode::Return);
        ++m_counts.enters;
        return;
    }
    // "Your throw-in: press PASS ...": read it, then press J.
    const GameObject* prompt = scene.Find("RestartPrompt");
    const eng::Text* said =
        prompt && prompt->activeInHierarchy() ? prompt->GetComponent<eng::Text>() : nullptr;
    if (said && said->text.rfind("Your ", 0) == 0) {
        m_keys.Stop();
        m_promptSeen += dt;
        if (m_promptSeen > 0.6f) {
            m_keys.Tap(KeyCode::J);
            ++m_counts.restartPasses;
            m_promptSeen = 0.f;
        }
        return;
    }
    m_promptSeen = 0.f;
    auto* flow = eng::FindObjectOfType<soccer::InGameState_Script>();
    auto* ball = eng::FindObjectOfType<soccer::SoccerBallController>();
    GameObject* me = ball ? ball->inputPlayer.Get() : nullptr;
    if (!flow || !me || flow->state != soccer::InGameState::PLAYING) {
        m_keys.Stop();
        m_holding = 0.f;
        return;
    }
    GameObject* owner = ball->owner.Get();
    if (owner == me) {
        WithTheBall(*me);
        return;
    }
    m_holding = 0.f;
    const Vector3 at = me->transform().position();
    const Vector3 b = ball->transform().position() + Level(ball->velocity()) * 0.3f;
    m_keys.Run(b - at);
    // Beside an opponent with the ball: tackle.
    if (owner && owner->CompareTag("OponentTeam") &&
        eng::Magnitude(Level(owner->transform().position() - at)) < 2.2f && Ready(m_sinceAction, 1.2f)) {
        m_keys.Tap(KeyCode::L);
        ++m_counts.tackles;
    }
}

void KeyPolicy::WithTheBall(const GameObject& me) {
    auto* flow = eng::FindObjectOfType<soccer::InGameState_Script>();
    m_holding += m_f.frameSeconds();
    const Vector3 at = me.transform().position();
    const Vector3 goal(0.f, at.y, kOpponentGoalZ);
    if (at.z > kShootFromZ && std::fabs(at.x) < kShootHalfWidth && m_holding > 0.2f &&
        Ready(m_sinceAction, 0.8f)) {
        m_keys.Run(goal - at);
        m_keys.Tap(KeyCode::K);
        ++m_counts.shots;
        return;
    }
    // The nearest opponent in the way (ahead, towards the goal).
    const Vector3 ahead = eng::Normalized(Level(goal - at));
    float nearest = std::numeric_limits<float>::max();
    Vector3 blocker(0.f);
    for (const auto& o : flow->oponents) {
        if (!o) continue;
        const Vector3 d = Level(o->transform().position() - at);
        const float along = eng::Dot(d, ahead);
        if (along <= 0.f || along > 7.f) continue;
        const float across = eng::Magnitude(d - ahead * along);
        if (across < 3.f && along < nearest) {
            nearest = along;
            blocker = d;
        }
    }
    if (nearest < 3.5f && m_holding > 0.4f && Ready(m_sinceAction, 0.8f)) {
        m_keys.Tap(KeyCode::J); // blocked: pass it on
        ++m_counts.passes;
        return;
    }
    Vector3 run = ahead;
    if (nearest < 7.f) {
        // Round the blocker, on the side away from it (towards the middle when dead ahead).
        Vector3 side(ahead.z, 0.f, -ahead.x);
        float away = eng::Dot(blocker, side) > 0.f ? -1.f : 1.f;
        if (std::fabs(eng::Dot(blocker, side)) < 0.5f) away = at.x * side.x > 0.f ? -1.f : 1.f;
        run = eng::Normalized(ahead + side * away);
    }
    m_keys.Run(run);
}

} // namespace soccer_test
