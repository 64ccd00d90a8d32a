#pragma once
// Timed calls: an operation of a component run once after a delay, or after a delay and then
// at an interval, in game time. Calls whose owner is destroyed are dropped. Scheduling a call
// allocates nothing once the queue has grown to its working size.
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
    void Clear() { m_entries.clear(); }
    size_t Count() const { return m_entries.size(); }

private:
    static bool KeyMatch(const Entry& e, const void* key, size_t keySize);
    std::vector<Entry> m_entries;
    std::uint64_t m_sequence = 0;
};

} // namespace eng
