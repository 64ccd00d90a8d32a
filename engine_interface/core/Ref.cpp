#include "engine_interface/core/Ref.h"

namespace eng {

std::vector<HandleTable::Slot>& HandleTable::Slots() {
    static std::vector<Slot> slots(1); // slot 0 is never handed out
    return slots;
}

std::vector<std::uint32_t>& HandleTable::FreeList() {
    static std::vector<std::uint32_t> freeList;
    return freeList;
}

std::uint32_t HandleTable::Acquire(void* ptr) {
    auto& slots = Slots();
    auto& freeList = FreeList();
    std::uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
        s_data = slots.data();
        s_count = static_cast<std::uint32_t>(slots.size());
    }
    slots[index].ptr = ptr;
    return index;
}

void HandleTable::Release(std::uint32_t index) {
    auto& slots = Slots();
    slots[index].ptr = nullptr;
    // A Ref holding index 5, generation 1 reads as empty from here on, even once slot 5 is reused
    // as generation 2.
    ++slots[index].generation;
    FreeList().push_back(index);
}

} // namespace eng
