#include "minigames/homelaybricks/HomeLayBricksAutoplayer.h"

#include <cmath>

#include "engine_interface/core/Random.h"
#include "engine_interface/core/Time.h"
#include "minigames/homelaybricks/HomeLayBricksBoard.h"

namespace minigames::homelaybricks {

using namespace eng;

void HomeLayBricksAutoplayer::Update() {
    m_hand.Step();
    if (m_hand.Busy() || !board || !game || game->finished()) return;
    const BrickTower& tower = board->tower();
    if (m_aimedAt != tower.height()) {
        m_aimedAt = tower.height();
        float spread = aimError * (1.f + 0.1f * static_cast<float>(tower.height()));
        m_offset = Random::Range(-spread, spread);
    }
    // The press reaches the game three frames from now (move, press, then the frame that reads it): aim where
    // the brick will be then.
    const float ahead =
        board->sliderLeft() + board->sliderDirection() * tower.SlideSpeed() * 3.f * Time::deltaTime();
    if (std::fabs(ahead - (tower.top().left + m_offset)) < tower.SlideSpeed() * Time::deltaTime() * 0.5f) {
        m_hand.Tap(board->FieldToScreen(kFieldWidth * 0.5f, 1.f));
        m_hand.Wait(20);
    }
}

} // namespace minigames::homelaybricks
