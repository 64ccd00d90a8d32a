/*
 * Keeps timed component calls in a binary heap and runs those whose time has come. Schedule pushes
 * an entry, RunDue takes entries off the front, and a repeating one goes back in before its call
 * is made. Cancel only marks entries, which RunDue drops at the front or Compact sweeps out
 * together. The code relies on m_cancelled matching the number of marked entries still in the
 * heap.
 */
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
    // The copy stops at kKeyBytes, and the key's unused bytes stay zero from the initialiser.
    std::memcpy(e.key.data(), key, e.keySize);
    m_entries.push_back(e);
    std::push_heap(m_entries.begin(), m_entries.end(), Later);
}

bool TimerQueue::KeyMatch(const Entry& e, const void* key, size_t keySize) {
    // A null key matches every entry, which lets Cancel drop all calls of one owner.
    return !key || (e.keySize == keySize && std::memcmp(e.key.data(), key, keySize) == 0);
}

void TimerQueue::Cancel(const Component& owner, const void* key, size_t keySize) {
    // Marked, not removed: the heap keeps its shape, and a call running now may cancel itself.
    for (auto& e : m_entries)
        if (!e.cancelled && e.ownerPtr == &owner && KeyMatch(e, key, keySize)) {
            e.cancelled = true;
            ++m_cancelled;
        }
    // Compacting costs a full rebuild, so it waits for more than 16 marks that are also over half
    // the heap: 17 of 33 triggers it, 17 of 34 does not.
    if (m_cancelled > 16 && 2 * m_cancelled > m_entries.size()) Compact();
}

bool TimerQueue::Has(const Component& owner, const void* key, size_t keySize) const {
    for (auto& e : m_entries)
        if (!e.cancelled && e.ownerPtr == &owner && e.owner && KeyMatch(e, key, keySize)) return true;
    return false;
}

size_t TimerQueue::Count() const {
    return static_cast<size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !Dead(e); }));
}

void TimerQueue::Compact() {
    std::erase_if(m_entries, Dead);
    // Erasing breaks the heap order, so it is rebuilt before the next push or pop.
    std::make_heap(m_entries.begin(), m_entries.end(), Later);
    m_cancelled = 0;
}

void TimerQueue::RunDue(double now) {
    // A repeating call with a tiny interval catches up at most this many times in one frame.
    constexpr int kMaxRunsPerFrame = 10000;
    for (int runs = 0; runs < kMaxRunsPerFrame; ++runs) {
        while (!m_entries.empty() && Dead(m_entries.front())) {
            // Entries dead only because their owner is gone were never counted, so they must not
            // lower the count.
            if (m_entries.front().cancelled) --m_cancelled;
            std::pop_heap(m_entries.begin(), m_entries.end(), Later);
            m_entries.pop_back();
        }
        if (m_entries.empty() || m_entries.front().due > now) break;
        std::pop_heap(m_entries.begin(), m_entries.end(), Later);
        Entry& next = m_entries.back();
        // Copy what the call needs: the entry may move while the call schedules more.
        Component* target = next.owner.Get();
        Component::Invoker invoke = next.invoke;
        std::array<unsigned char, kKeyBytes> key = next.key;
        if (next.repeating) {
            // Stepping from the old due time avoids drift: due 1.0 with interval 0.1 at now 1.25
            // runs for 1.0, 1.1 and 1.2, then waits for 1.3.
            next.due = next.interval > 0.f ? next.due + next.interval : now + 1e-9; // zero: once a frame
            std::push_heap(m_entries.begin(), m_entries.end(), Later);
        } else {
            m_entries.pop_back();
        }
        // The heap is already whole here, so the call may schedule, cancel or clear.
        invoke(target, key.data());
    }
}

} // namespace eng
