#include "engine_interface/core/Timers.h"

#include <algorithm>
#include <cstring>

namespace eng {

void TimerQueue::Schedule(Component& owner, const void* key, size_t keySize, Component::Invoker invoke,
                          double due, float interval, bool repeating) {
    Entry e{Ref<Component>(&owner),
            &owner,
            {},
            std::min(keySize, kKeyBytes),
            invoke,
            due,
            interval,
            repeating,
            false,
            m_sequence++};
    std::memcpy(e.key.data(), key, e.keySize);
    m_entries.push_back(e);
}

bool TimerQueue::KeyMatch(const Entry& e, const void* key, size_t keySize) {
    return !key || (e.keySize == keySize && std::memcmp(e.key.data(), key, keySize) == 0);
}

void TimerQueue::Cancel(const Component& owner, const void* key, size_t keySize) {
    for (auto& e : m_entries)
        if (e.ownerPtr == &owner && KeyMatch(e, key, keySize)) e.cancelled = true;
}

bool TimerQueue::Has(const Component& owner, const void* key, size_t keySize) const {
    for (auto& e : m_entries)
        if (!e.cancelled && e.ownerPtr == &owner && e.owner && KeyMatch(e, key, keySize)) return true;
    return false;
}

void TimerQueue::RunDue(double now) {
    // A repeating call with a tiny interval catches up at most this many times in one frame.
    constexpr int kMaxRunsPerFrame = 10000;
    for (int runs = 0; runs < kMaxRunsPerFrame; ++runs) {
        Entry* next = nullptr;
        for (auto& e : m_entries) {
            if (e.cancelled || !e.owner || e.due > now) continue;
            if (!next || e.due < next->due || (e.due == next->due && e.sequence < next->sequence)) next = &e;
        }
        if (!next) break;
        // Copy what the call needs: the entry may move while the call schedules more.
        Component* target = next->owner.Get();
        Component::Invoker invoke = next->invoke;
        std::array<unsigned char, kKeyBytes> key = next->key;
        if (next->repeating)
            next->due = next->interval > 0.f ? next->due + next->interval : now + 1e-9; // zero: once a frame
        else
            next->cancelled = true;
        invoke(target, key.data());
    }
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const Entry& e) { return e.cancelled || !e.owner; }),
                    m_entries.end());
}

} // namespace eng
