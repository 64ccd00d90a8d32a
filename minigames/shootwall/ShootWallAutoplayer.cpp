#include "minigames/shootwall/ShootWallAutoplayer.h"

#include "engine_interface/core/Random.h"
#include "engine_interface/input/Input.h"
#include "minigames/shootwall/ShootWallGame.h"

namespace minigames::shootwall {

using namespace eng;

void ShootWallAutoplayer::Update() {
    m_hand.Step();
    if (m_hand.Busy() || !wall || !game || game->finished() || !wall->ready()) return;
    const auto& targets = wall->targets();
    if (targets.empty()) return;
    m_target = (m_target + 1) % static_cast<int>(targets.size());
    const Target& t = targets[m_target];
    const int steps = 6;
    const float release = wall->clock() + (steps + 3) / 60.f; // the drag's frames before the kick
    Vector2 best{0.f, 100.f};
    float bestMiss = 1e9f;
    for (float dy = kMinDrag; dy <= kFullDrag + 40.f; dy += 8.f)
        for (float dx = -220.f; dx <= 220.f; dx += 8.f) {
            Vector2 hit;
            float seconds;
            if (!PredictWallHit(wall->spot, KickVelocity({dx, dy}), hit, seconds, wall->wind())) continue;
            Vector2 d = hit - t.At(release + seconds);
            float miss = d.x * d.x + d.y * d.y;
            if (miss < bestMiss) {
                bestMiss = miss;
                best = {dx, dy};
            }
        }
    best += Vector2(Random::Range(-aimError, aimError), Random::Range(-aimError, aimError));
    const float scale = static_cast<float>(Screen::height()) / 720.f;
    Vector2 from{Screen::width() * 0.5f, Screen::height() * 0.12f};
    m_hand.Drag(from, from + best * scale, steps);
    m_hand.Wait(pauseFrames);
}

} // namespace minigames::shootwall
