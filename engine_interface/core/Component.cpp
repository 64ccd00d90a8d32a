/*
 * Folds a component's flags and its object's state into one live flag, sends OnEnable and
 * OnDisable as that flag changes, and hands timed calls and routines to the current engine with
 * this component as their owner.
 */
#include "engine_interface/core/Component.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/GameObject.h"

namespace eng {

void Component::UpdateLive() {
    bool live = m_awake && m_enabled && !m_destroyed && m_gameObject && m_gameObject->activeInHierarchy() &&
                !m_gameObject->IsDestroyed();
    // Set before the hooks run, so OnEnable and OnDisable already see the new
    // isActiveAndEnabled().
    SetLive(live);
    if (live && !m_enabledNotified) {
        // Marked before the call: if OnEnable disables the component, the nested UpdateLive finds
        // the mark and sends the matching OnDisable.
        m_enabledNotified = true;
        OnEnable();
    } else if (!live && m_enabledNotified && !m_destroyed) {
        m_enabledNotified = false;
        OnDisable();
    }
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    UpdateLive();
}

void Component::ScheduleCall(OpKey key, Invoker invoke, float delay, float interval, bool repeating) {
    Engine& e = Engine::Current();
    // The due time is absolute game time: at 10 s, a delay of 2.5 gives 12.5.
    e.timers().Schedule(*this, key.bytes, sizeof key.bytes, invoke, e.time().gameTime + delay, interval,
                        repeating);
}

void Component::CancelCall(OpKey key) {
    Engine::Current().timers().Cancel(*this, key.bytes, sizeof key.bytes);
}
bool Component::HasCall(OpKey key) const {
    return Engine::Current().timers().Has(*this, key.bytes, sizeof key.bytes);
}
void Component::CancelInvoke() {
    Engine::Current().timers().Cancel(*this, nullptr, 0);
}
bool Component::IsInvoking() const {
    return Engine::Current().timers().Has(*this, nullptr, 0);
}

std::uint64_t Component::StartCoroutine(Routine routine) {
    return Engine::Current().StartRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(std::uint64_t id) {
    Engine::Current().StopRoutine(id);
}
void Component::StopAllCoroutines() {
    Engine::Current().StopRoutinesOf(*this);
}

} // namespace eng
