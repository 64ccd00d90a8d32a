#pragma once
// The engine system that owns the physics world of one engine and runs it at every physics
// step (see Physics.h for the order of a step). Components find it through Get().
#include <memory>

#include "engine_interface/core/Engine.h"

namespace eng {

namespace phys {
class PhysicsWorld;
}

class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The current engine's system, created on first use.
    static PhysicsSystem& Get();
    // The current engine's system if it exists (null during engine teardown or before any use).
    static PhysicsSystem* Find();

    void FixedStep(float dt) override;

    // Counters for tests and benchmarks.
    int BodyCount() const;
    int ContactPairCount() const; // touching collider pairs after the last step
    int TriggerPairCount() const; // overlapping trigger pairs after the last step

    phys::PhysicsWorld& world() { return *m_world; } // physics layer only

private:
    std::unique_ptr<phys::PhysicsWorld> m_world;
};

} // namespace eng
