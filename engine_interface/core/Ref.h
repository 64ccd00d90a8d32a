#pragma once
// Weak, generation-checked references to scene objects and components. The scene owns its
// objects; everything else holds a Ref, which reads as empty once the target is destroyed.
#include <cstdint>
#include <vector>

namespace eng {

// Slot table shared by every scene object and component of the process (main thread only).
class HandleTable {
public:
    struct Slot {
        void* ptr = nullptr;
        std::uint32_t generation = 1;
    };
    static std::uint32_t Acquire(void* ptr);
    static void Release(std::uint32_t index);
    // Read on every dereference of a Ref: straight from the table's storage, with no call and no
    // guard of a function-local static.
    static bool Alive(std::uint32_t index, std::uint32_t generation) {
        return index < s_count && s_data[index].generation == generation && s_data[index].ptr != nullptr;
    }
    static std::uint32_t Generation(std::uint32_t index) { return s_data[index].generation; }

private:
    static std::vector<Slot>& Slots();
    static std::vector<std::uint32_t>& FreeList();
    // Slots()'s storage and size, refreshed whenever it grows; zero until the first object.
    static inline Slot* s_data = nullptr;
    static inline std::uint32_t s_count = 0;
};

// Base of everything a Ref can point to. Copies get a handle of their own.
class Object {
public:
    Object() : m_handleIndex(HandleTable::Acquire(this)) {}
    Object(const Object&) : m_handleIndex(HandleTable::Acquire(this)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { HandleTable::Release(m_handleIndex); }

    std::uint32_t HandleIndex() const { return m_handleIndex; }
    std::uint32_t HandleGeneration() const { return HandleTable::Generation(m_handleIndex); }

private:
    std::uint32_t m_handleIndex;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    Ref(T& p) { Reset(&p); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Reset(other.Get()); }

    void Reset(T* p = nullptr) {
        m_ptr = p;
        if (p) {
            const Object* o = p;
            m_index = o->HandleIndex();
            m_generation = o->HandleGeneration();
        } else {
            m_index = 0;
            m_generation = 0;
        }
    }

    T* Get() const { return (m_ptr && HandleTable::Alive(m_index, m_generation)) ? m_ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T* m_ptr = nullptr;
    std::uint32_t m_index = 0;
    std::uint32_t m_generation = 0;
};

} // namespace eng
