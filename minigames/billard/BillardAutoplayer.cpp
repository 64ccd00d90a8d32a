#include "minigames/billard/BillardAutoplayer.h"

#include <cmath>

#include "engine_interface/core/Random.h"
#include "engine_interface/render/Camera.h"
#include "minigames/billard/BillardGame.h"

namespace minigames::billard {

using namespace eng;

void BillardAutoplayer::Update() {
    m_hand.Step();
    if (m_hand.Busy() || !table || !game || game->finished() || !table->humanToShoot()) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    const auto pos = table->Positions();
    const Vector2 cue = pos[kCue];
    auto screen = [&](Vector2 at) {
        const Vector3 s = cam->WorldToScreenPoint(table->ToWorld(at));
        return Vector2(s.x, s.y);
    };
    if (table->ballInHand()) {
        // Carries the cue ball to where the easiest pot is.
        m_hand.Wait(pauseFrames);
        m_hand.Drag(screen(cue), screen(PlaceCueBall(table->rules(), 0, pos)), 10);
        return;
    }
    auto plan = PlanShot(table->rules(), 0, pos);
    if (!plan) return;
    // A steady hand, not a perfect one: a small seeded error in the aim and the pull.
    const float turn = aimError * (Random::Range(-1.f, 1.f) + Random::Range(-1.f, 1.f)) * kDeg2Rad;
    const Vector2 d = plan->direction;
    const Vector2 aimed{d.x * std::cos(turn) - d.y * std::sin(turn),
                        d.x * std::sin(turn) + d.y * std::cos(turn)};
    const float pull = plan->speed * (1.f + 0.05f * Random::Range(-1.f, 1.f)) * table->pullPerSpeed;
    m_hand.Wait(pauseFrames);
    m_hand.Drag(screen(cue), screen(cue - aimed * pull), 10);
}

} // namespace minigames::billard
