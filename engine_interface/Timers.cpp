/*
 * Keeps delayed and repeating calls in one unsorted list and runs those whose time has come,
 * earliest first. Each entry belongs to a component and carries a key, compared as raw bytes, by
 * which it can be found or cancelled. Cancelling only marks an entry; RunDue removes marked and
 * ownerless entries after its last call.
 */
#include "engine_interface/Timers.h"

#include <algorithm>
#include <cstring>

namespace eng {

void TimerQueue::Schedule(Component& owner, const void* key, size_t keySize, std::function<void()> call,
                          double due, float interval, bool repeating) {
    // The owner is held twice: the Ref shows whether it still exists, the plain pointer is only
    // compared.
    Entry e{Ref<Component>(&owner),
            &owner,
            std::vector<unsigned char>(static_cast<const unsigned char*>(key),
                                       static_cast<const unsigned char*>(key) + keySize),
            std::move(call),
            due,
            interval,
            repeating,
            false,
            m_sequence++};
    m_entries.push_back(std::move(e));
}

bool TimerQueue::KeyMatch(const Entry& e, const void* key, size_t keySize) {
    // A null key matches all of the owner's calls.
    return !key || (e.key.size() == keySize && std::memcmp(e.key.data(), key, keySize) == 0);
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
            // Calls due at the same time run in the order they were scheduled.
            if (!next || e.due < next->due || (e.due == next->due && e.sequence < next->sequence)) next = &e;
        }
        if (!next) break;
        std::function<void()> call;
        if (next->repeating) {
            call = next->call; // the entry may move while the call schedules more
            // Counted from the due time, not from `now`, so late frames lose no runs: due 1.0 with
            // interval 0.5 at now 2.1 runs three times and is next due at 2.5.
            next->due += next->interval > 0.f ? next->interval : 1e-9;
            if (next->interval <= 0.f) next->due = now + 1e-9; // zero interval: once per frame
        } else {
            call = std::move(next->call);
            // Marked before the call, so Has no longer finds it from inside.
            next->cancelled = true;
        }
        call();
    }
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const Entry& e) { return e.cancelled || !e.owner; }),
                    m_entries.end());
}

} // namespace eng
