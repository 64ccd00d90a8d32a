// A physics step of the floating bodies and the boat allocates nothing: the water-line points
// are made once at creation and overwritten in place. Counted with a replacement of the global
// allocation functions for this test program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine_interface/core/Engine.h"
#include "scenes/Scenes.h"
#include "tests/support/SceneFixture.h"
#include "water/WaterBoat.h"
#include "water/WaterFloat.h"

namespace {
thread_local bool g_counting = false;
thread_local long g_allocations = 0;
} // namespace

// The replacement pairs malloc with free on both sides; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every plain form is replaced, so a block never meets a deallocation of another family (the
// sanitizer builds check that); the aligned forms stay the library's, in pairs of their own.
namespace {
void* Allocate(std::size_t size) {
    if (g_counting) ++g_allocations;
    return std::malloc(size ? size : 1);
}
} // namespace

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

TEST(WaterAllocation, FloatingAndSteeringAllocateNothingPerStep) {
    testing_support::SceneFixture f(1.f / 50.f, 3);
    scenes::RegisterAll(f.engine());
    ASSERT_TRUE(f.engine().LoadSceneNow("Harbour"));
    f.StepSeconds(2.f);
    auto floats = eng::FindObjectsOfType<water::WaterFloat>();
    auto* boat = eng::FindObjectOfType<water::WaterBoat>();
    ASSERT_GT(floats.size(), 5u);
    ASSERT_NE(boat, nullptr);
    for (eng::KeyCode k : {eng::KeyCode::W, eng::KeyCode::D})
        f.input().KeyEvent(k, true);
    f.Step(); // the wake starts here (its first particles may allocate)

    g_allocations = 0;
    g_counting = true;
    for (int step = 0; step < 100; ++step) {
        for (water::WaterFloat* w : floats)
            w->FixedUpdate();
        boat->FixedUpdate();
    }
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
}

} // namespace
