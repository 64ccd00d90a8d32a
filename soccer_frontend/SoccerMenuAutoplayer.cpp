/*
 * Works through a fixed list of object names on a timer and clicks each one's button if it is
 * found and interactable.
 */
#include "soccer_frontend/SoccerMenuAutoplayer.h"

#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Scene.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/ui/Ui.h"

namespace soccer_frontend {

void SoccerMenuAutoplayer::Update() {
    if (m_next >= script.size()) return;
    m_wait -= eng::Time::deltaTime();
    if (m_wait > 0.f) return;
    m_wait = tapInterval;
    // m_next moves on before the lookup, so a missing or disabled button is skipped, not retried.
    eng::GameObject* o = gameObject().scene().Find(script[m_next++]);
    if (!o) return;
    if (auto* b = o->GetComponent<eng::Button>(); b && b->interactable) {
        b->Click();
        ++m_taps;
    }
}

} // namespace soccer_frontend
