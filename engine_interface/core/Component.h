#pragma once
// The base of every behaviour. The engine calls the hooks below at fixed moments of the
// frame (see Engine.h for the order). Public fields of derived components are scene values
// that other components may write directly.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>

#include "engine_interface/core/Ref.h"

namespace eng {

namespace detail {
// Changes whenever a component starts or stops being active and enabled (lookups that depend on
// which components are live, such as the main camera's, hold while it stands).
inline std::uint64_t liveGeneration = 1;
} // namespace detail

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;

enum HookBits : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookCollision = 1u << 3, // overrides an OnCollision hook (the physics layer skips the others)
    kHookTrigger = 1u << 4,   // overrides an OnTrigger hook
};

class Component;

// Whether a component's hooks, routines and animation run while the engine is paused
// (Time::SetPaused). Game play stops (the default); the interface that runs a pause (pause
// panels, the settings screen, help cards, their key handling) opts in with Always.
enum class ProcessMode : std::uint8_t { Pausable, Always };

// Direct (non-virtual) calls of one class's per-frame hooks; the frame loop keeps these
// next to each component pointer so a hook costs one indirect call and nothing else.
struct HookTable {
    void (*update)(Component*);
    void (*fixedUpdate)(Component*);
    void (*lateUpdate)(Component*);
};

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other)
        : Object(other), m_enabled(other.m_enabled), m_processMode(other.m_processMode) {}
    ~Component() override = default;

    // Hooks. Empty by default; the engine only schedules the per-frame ones a class overrides.
    virtual void Awake() {} // created (after the scene builder set the fields)
    virtual void OnEnable() {}
    virtual void Start() {}       // before the first frame
    virtual void Update() {}      // every frame
    virtual void FixedUpdate() {} // every physics step
    virtual void LateUpdate() {}  // after all updates of the frame
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, awake, not destroyed and on an object active in the hierarchy.
    bool isActiveAndEnabled() const { return m_live; }

    template <class T> T* GetComponent() const;

    // Timed calls by operation, in game time; they stop while the time scale is 0 or the engine is
    // paused.
    template <class T> void Invoke(void (T::*op)(), float delaySeconds);
    template <class T> void InvokeRepeating(void (T::*op)(), float delaySeconds, float intervalSeconds);
    template <class T> void CancelInvoke(void (T::*op)());
    template <class T> bool IsInvoking(void (T::*op)()) const;
    void CancelInvoke(); // all of this component's timed calls
    bool IsInvoking() const;

    // Stepped routines owned by this component; they end when its object is deactivated or
    // destroyed. Returns an id for StopCoroutine.
    std::uint64_t StartCoroutine(Routine routine);
    void StopCoroutine(std::uint64_t id);
    void StopAllCoroutines();

    std::uint32_t HookMask() const { return m_hooks; }

    ProcessMode processMode() const { return m_processMode; }
    void SetProcessMode(ProcessMode mode) { m_processMode = mode; }
    bool runsWhilePaused() const { return m_processMode == ProcessMode::Always; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend class TimerQueue;
    void UpdateLive();
    void SetLive(bool live) {
        if (m_live != live) ++detail::liveGeneration;
        m_live = live;
        m_runnable = live && m_started;
    }

    // Key identifying a member-function pointer for cancelling timed calls.
    struct OpKey {
        unsigned char bytes[sizeof(void(Component::*)())] = {};
        bool operator==(const OpKey& o) const { return std::memcmp(bytes, o.bytes, sizeof bytes) == 0; }
    };
    template <class T> static OpKey KeyOf(void (T::*op)()) {
        OpKey k;
        static_assert(sizeof(op) <= sizeof(k.bytes));
        std::memcpy(k.bytes, &op, sizeof(op));
        return k;
    }
    // Calls the operation stored in a key on a component of class T.
    using Invoker = void (*)(Component*, const unsigned char* keyBytes);
    template <class T> static void InvokeOp(Component* c, const unsigned char* keyBytes) {
        void (T::*op)();
        std::memcpy(&op, keyBytes, sizeof(op));
        (static_cast<T*>(c)->*op)();
    }
    void ScheduleCall(OpKey key, Invoker invoke, float delay, float interval, bool repeating);
    void CancelCall(OpKey key);
    bool HasCall(OpKey key) const;

    GameObject* m_gameObject = nullptr; // the owning object; outlives the component
    bool m_enabled = true;
    bool m_awake = false;
    bool m_started = false;
    bool m_destroyed = false; // Destroy was called; removed at the end of the frame
    bool m_live = false;
    bool m_runnable = false;        // live and started: the per-frame hooks run
    bool m_enabledNotified = false; // OnEnable was sent and not yet matched by OnDisable
    std::uint32_t m_hooks = 0;
    ProcessMode m_processMode = ProcessMode::Pausable;
    const HookTable* m_hookTable = nullptr;
};

// Which per-frame hooks a component class overrides, found at compile time.
template <class T> constexpr std::uint32_t HookMaskOf() {
    std::uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
    using CollisionHook = void (Component::*)(const Collision&);
    using TriggerHook = void (Component::*)(Collider&);
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook> ||
                  !std::is_same_v<decltype(&T::OnCollisionStay), CollisionHook> ||
                  !std::is_same_v<decltype(&T::OnCollisionExit), CollisionHook>)
        m |= kHookCollision;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>)
        m |= kHookTrigger;
    return m;
}

template <class T> const HookTable* HookTableOf() {
    static constexpr HookTable table{
        [](Component* c) { static_cast<T*>(c)->T::Update(); },
        [](Component* c) { static_cast<T*>(c)->T::FixedUpdate(); },
        [](Component* c) { static_cast<T*>(c)->T::LateUpdate(); },
    };
    return &table;
}

template <class T> void Component::Invoke(void (T::*op)(), float delay) {
    ScheduleCall(KeyOf(op), &InvokeOp<T>, delay, 0.f, false);
}

template <class T> void Component::InvokeRepeating(void (T::*op)(), float delay, float interval) {
    ScheduleCall(KeyOf(op), &InvokeOp<T>, delay, interval, true);
}

template <class T> void Component::CancelInvoke(void (T::*op)()) {
    CancelCall(KeyOf(op));
}
template <class T> bool Component::IsInvoking(void (T::*op)()) const {
    return HasCall(KeyOf(op));
}

} // namespace eng
