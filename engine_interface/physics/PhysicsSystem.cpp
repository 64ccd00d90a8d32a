/*
 * Owns the physics world of an engine, forwards steps and counters to it, and lets components look
 * the system up.
 */
#include "engine_interface/physics/PhysicsSystem.h"

#include "engine_interface/physics/internal/PhysicsWorld.h"

namespace eng {

PhysicsSystem::PhysicsSystem() : m_world(std::make_unique<phys::PhysicsWorld>()) {}
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Get() {
    return Engine::Current().GetOrAddSystem<PhysicsSystem>();
}

// Unlike Get(), creates nothing and copes with there being no current engine, so callers must
// handle null.
PhysicsSystem* PhysicsSystem::Find() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::FixedStep(float dt) {
    // A step of zero or less leaves the world untouched.
    if (dt > 0.f) m_world->Step(dt);
}

int PhysicsSystem::BodyCount() const {
    return m_world->BodyCount();
}
int PhysicsSystem::ContactPairCount() const {
    return m_world->ContactPairCount();
}
int PhysicsSystem::TriggerPairCount() const {
    return m_world->TriggerPairCount();
}

} // namespace eng
