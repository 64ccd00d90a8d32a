#include "engine_interface/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine_interface/core/Log.h"

namespace eng {

Animator& Animator::AddState(AnimationStateDef def) {
    // The first state added is the default until DefaultState names another.
    if (m_default.empty()) m_default = def.name;
    m_states.push_back(std::move(def));
    return *this;
}

Animator& Animator::AddState(const std::string& name, float length, bool loop, const std::string& next) {
    return AddState(AnimationStateDef{name, length, loop, next, 1.f});
}

Animator& Animator::AddTransition(const std::string& from, const std::string& to,
                                  std::function<bool(const Animator&)> condition, float fade) {
    m_transitions.push_back({from, to, std::move(condition), fade});
    return *this;
}

Animator& Animator::DefaultState(const std::string& name) {
    m_default = name;
    return *this;
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    size_t i = static_cast<size_t>(bone);
    return i < static_cast<size_t>(HumanBodyBones::Count) ? m_bones[i] : nullptr;
}

const AnimationStateDef* Animator::Find(const std::string& name) const {
    for (auto& s : m_states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Awake() {
    Engine::Current().GetOrAddSystem<AnimationSystem>().animators.push_back(this);
    if (m_current.empty() && !m_default.empty()) Enter(m_default, 0.f);
}

void Animator::OnDestroy() {
    if (!Engine::HasCurrent()) return;
    // Looks the system up without creating it, so that destroying an animator never adds one.
    if (auto* sys = Engine::Current().GetSystem<AnimationSystem>()) std::erase(sys->animators, this);
}

// Leaves the fade time alone; callers set it. An unknown name changes nothing.
void Animator::Enter(const std::string& name, float normalizedTime) {
    const AnimationStateDef* s = Find(name);
    if (!s) return;
    m_current = name;
    // The given time is a share of the clip: 0.25 of a 2 second clip starts at 0.5 seconds.
    m_stateTime = normalizedTime > 0.f ? normalizedTime * s->length : 0.f;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    if (!Find(state)) {
        Log("Animator.GotoState: State could not be found");
        return;
    }
    // A negative time means none was given, so a state already playing goes on undisturbed, along
    // with any fade.
    if (state == m_current && normalizedTime < 0.f) return;
    Enter(state, normalizedTime < 0.f ? 0.f : normalizedTime);
    m_fadeRemaining = 0.f;
}

void Animator::CrossFade(const std::string& state, float fadeSeconds, float normalizedTime) {
    if (!Find(state)) {
        Log("Animator.GotoState: State could not be found");
        return;
    }
    if (state == m_current && normalizedTime < 0.f) return;
    Enter(state, normalizedTime < 0.f ? 0.f : normalizedTime);
    m_fadeRemaining = std::max(0.f, fadeSeconds);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    const AnimationStateDef* s = Find(m_current);
    if (!s) return info;
    info.name = s->name;
    info.length = s->length;
    info.loop = s->loop;
    // A clip without length reads as finished, which also avoids dividing by zero.
    info.normalizedTime = s->length > 0.f ? m_stateTime / s->length : 1.f;
    return info;
}

float Animator::GetFloat(const std::string& n) const {
    // Uses find because operator[] would add an entry; a parameter never set reads as zero.
    auto it = m_floats.find(n);
    return it == m_floats.end() ? 0.f : it->second;
}
bool Animator::GetBool(const std::string& n) const {
    auto it = m_bools.find(n);
    return it != m_bools.end() && it->second;
}
int Animator::GetInteger(const std::string& n) const {
    auto it = m_ints.find(n);
    return it == m_ints.end() ? 0 : it->second;
}
bool Animator::GetTrigger(const std::string& n) const {
    auto it = m_triggers.find(n);
    return it != m_triggers.end() && it->second;
}
// Returns true once per SetTrigger, clearing the flag as it reads it.
bool Animator::ConsumeTrigger(const std::string& n) {
    auto it = m_triggers.find(n);
    if (it == m_triggers.end() || !it->second) return false;
    it->second = false;
    return true;
}

void Animator::Advance(float dt) {
    if (m_current.empty()) {
        if (m_default.empty()) return;
        Enter(m_default, 0.f);
    }
    float step = dt * speed;
    // Fades run on plain dt, untouched by the playback speed.
    m_fadeRemaining = std::max(0.f, m_fadeRemaining - dt);
    const AnimationStateDef* s = Find(m_current);
    if (!s) return;
    // Looping states are never wrapped back, so 5 seconds into a 2 second loop reads as normalized
    // time 2.5.
    m_stateTime += step * s->speed;
    if (!s->loop && s->length > 0.f && m_stateTime >= s->length) {
        if (!s->next.empty() && Find(s->next)) {
            // The overshoot carries over so that chained clips lose no time: a 1 second clip at
            // 1.2 starts the next one at 0.2.
            float over = m_stateTime - s->length;
            Enter(s->next, 0.f);
            m_stateTime = over;
        } else {
            m_stateTime = s->length; // hold the last frame
        }
    }
    for (auto& t : m_transitions) {
        if (!t.from.empty() && t.from != m_current) continue;
        // Without this, a condition that stays true would keep choosing the state already playing.
        if (t.to == m_current) continue;
        if (t.condition && t.condition(*this)) {
            CrossFade(t.to, t.fade);
            // At most one transition is taken per frame; the first added whose condition holds
            // wins.
            break;
        }
    }
    if (onAnimatorIK) onAnimatorIK(0);
}

void AnimationSystem::AdvanceFrame(float dt) {
    const TimeState* t = Engine::HasCurrent() ? &Engine::Current().time() : nullptr;
    if (t && t->paused) { // only animators that opted to run while paused, on frame time
        const float frame = std::min(t->unscaledDeltaTime, t->maximumDeltaTime);
        for (size_t i = 0; i < animators.size(); ++i)
            if (animators[i]->isActiveAndEnabled() && animators[i]->runsWhilePaused())
                animators[i]->Advance(frame);
        return;
    }
    for (size_t i = 0; i < animators.size(); ++i)
        if (animators[i]->isActiveAndEnabled()) animators[i]->Advance(dt);
}

} // namespace eng
