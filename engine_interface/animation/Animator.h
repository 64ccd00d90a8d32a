#pragma once
// Animation controllers: named states with clip lengths that loop or move on to a next state
// when they end, cross-fades, playback speed, parameters and transitions on them, bone
// transforms and an inverse-kinematics hook. Controllers are scene data built in the scene
// builders; the engine advances their time after the every-frame hooks.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Engine.h"

namespace eng {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.f; // whole part counts loops
    float length = 0.f;         // seconds at speed 1
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

struct AnimationStateDef {
    std::string name;
    float length = 1.f; // clip length in seconds
    bool loop = true;
    std::string next; // for non-looping states: the state that follows (empty: hold the last frame)
    float speed = 1.f;
};

enum class HumanBodyBones {
    Hips,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    LeftHand,
    RightHand,
    LeftFoot,
    RightFoot,
    Count
};

class Animator : public Component {
public:
    float speed = 1.f;
    bool applyRootMotion = false;
    // Called once per frame after the time advances, for inverse kinematics (layer index).
    std::function<void(int)> onAnimatorIK;

    // Set-up
    Animator& AddState(AnimationStateDef def);
    Animator& AddState(const std::string& name, float length, bool loop = true, const std::string& next = "");
    // A transition taken when `condition` holds (from "" means from any state).
    Animator& AddTransition(const std::string& from, const std::string& to,
                            std::function<bool(const Animator&)> condition, float fade = 0.1f);
    Animator& DefaultState(const std::string& name);
    void SetBone(HumanBodyBones bone, Transform* t) { m_bones[static_cast<size_t>(bone)] = t; }
    Transform* GetBoneTransform(HumanBodyBones bone) const;

    // Playback
    void Play(const std::string& state,
              float normalizedTime = -1.f); // no restart when already playing, unless a time is given
    void CrossFade(const std::string& state, float fadeSeconds, float normalizedTime = -1.f);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const {
        (void)layer;
        return m_fadeRemaining > 0.f;
    }
    bool HasState(const std::string& state) const { return Find(state) != nullptr; }
    const std::string& currentState() const { return m_current; }

    // Parameters
    void SetFloat(const std::string& n, float v) { m_floats[n] = v; }
    float GetFloat(const std::string& n) const;
    void SetBool(const std::string& n, bool v) { m_bools[n] = v; }
    bool GetBool(const std::string& n) const;
    void SetInteger(const std::string& n, int v) { m_ints[n] = v; }
    int GetInteger(const std::string& n) const;
    void SetTrigger(const std::string& n) { m_triggers[n] = true; }
    void ResetTrigger(const std::string& n) { m_triggers[n] = false; }
    bool GetTrigger(const std::string& n) const;
    bool ConsumeTrigger(const std::string& n);

    void Awake() override;
    void OnDestroy() override;
    // Advances the current state by dt seconds of game time (the animation system calls it).
    void Advance(float dt);

private:
    const AnimationStateDef* Find(const std::string& name) const;
    void Enter(const std::string& name, float normalizedTime);

    std::vector<AnimationStateDef> m_states;
    struct TransitionDef {
        std::string from, to;
        std::function<bool(const Animator&)> condition;
        float fade;
    };
    std::vector<TransitionDef> m_transitions;
    std::string m_default;
    std::string m_current;
    float m_stateTime = 0.f; // seconds into the current state
    float m_fadeRemaining = 0.f;
    std::map<std::string, float> m_floats;
    std::map<std::string, bool> m_bools;
    std::map<std::string, int> m_ints;
    std::map<std::string, bool> m_triggers;
    Transform* m_bones[static_cast<size_t>(HumanBodyBones::Count)] = {};
};

// Advances every animator of the scene once per frame.
class AnimationSystem : public EngineSystem {
public:
    void AdvanceFrame(float dt) override;
    std::vector<Animator*> animators; // non-owning; animators add and remove themselves
};

} // namespace eng
