/*
 * Waits for the player's turn, plans a shot and hands it to PointerHand as a drag in screen space.
 */
#include "minigames/billard/BillardAutoplayer.h"

#include "engine_interface/render/Camera.h"
#include "minigames/billard/BillardGame.h"

namespace minigames::billard {

using namespace eng;

void BillardAutoplayer::Update() {
    // Steps before the checks, because a drag in progress must advance while Busy holds back a new
    // plan.
    m_hand.Step();
    if (m_hand.Busy() || !table || !game || game->finished() || !table->humanToShoot()) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    auto plan = PlanShot(table->rules(), 0, table->Positions());
    if (!plan) return;
    const Vector2 cue = table->Positions()[kCue];
    // Reverses the game's speed = pull / pullPerSpeed, so letting go yields the planned speed.
    const float pull = plan->speed * table->pullPerSpeed;
    Vector3 a = cam->WorldToScreenPoint(table->ToWorld(cue));
    Vector3 b = cam->WorldToScreenPoint(table->ToWorld(cue - plan->direction * pull));
    m_hand.Wait(pauseFrames);
    m_hand.Drag({a.x, a.y}, {b.x, b.y}, 10);
}

} // namespace minigames::billard
