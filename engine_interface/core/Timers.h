#pragma once
// Timed calls: an operation of a component run once after a delay, or after a delay and then
// at an interval, in game time. Calls whose owner is destroyed are dropped. Scheduling a call
// allocates nothing once the queue has grown to its working size.
//
// The calls wait in a binary heap ordered by (due time, scheduling order): a frame looks only
// at the calls that are due. A repeating call keeps its place in the scheduling order when it
// is put back, so calls due at the same time always run in the order they were first
// scheduled. Cancelled calls and calls whose owner is gone are dropped as they reach the top,
// or all at once when they come to outnumber the live ones.
#include <array>
#include <cstdint>
#include <vector>

#include "engine_interface/core/Component.h"

namespace eng {

class TimerQueue {
public:
    static constexpr size_t kKeyBytes = 16;
    struct Entry {
        Ref<Component> owner;
        const void* ownerPtr;                     // for cancel lookups; compared only
        std::array<unsigned char, kKeyBytes> key; // identifies the operation (a member-function pointer)
        size_t keySize;
        Component::Invoker invoke;
        double due;
        float interval;
        bool repeating;
        bool cancelled;
        std::uint64_t sequence;
    };

    void Schedule(Component& owner, const void* key, size_t keySize, Component::Invoker invoke, double due,
                  float interval, bool repeating);
    void Cancel(const Component& owner, const void* key, size_t keySize); // key null: all of owner's
    bool Has(const Component& owner, const void* key, size_t keySize) const;
    // Runs every call due at `now`, earliest first (ties in scheduling order).
    void RunDue(double now);
    void Clear() {
        m_entries.clear();
        m_cancelled = 0;
    }
    // Calls still to run (not cancelled, owner alive).
    size_t Count() const;

private:
    static bool KeyMatch(const Entry& e, const void* key, size_t keySize);
    static bool Later(const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
    static bool Dead(const Entry& e) { return e.cancelled || !e.owner; }
    void Compact();
    std::vector<Entry> m_entries; // a min-heap by (due, sequence)
    size_t m_cancelled = 0;       // entries marked cancelled still in the heap
    std::uint64_t m_sequence = 0;
};

} // namespace eng
