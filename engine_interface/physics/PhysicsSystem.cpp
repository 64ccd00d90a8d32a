#include "engine_interface/physics/PhysicsSystem.h"

#include "engine_interface/physics/internal/PhysicsWorld.h"

namespace eng {

namespace {
// The last answer of Get(), asked by every force, query and gravity read: kept until that
// system goes (its engine's teardown).
const Engine* g_lastEngine = nullptr;
PhysicsSystem* g_lastSystem = nullptr;
} // namespace

PhysicsSystem::PhysicsSystem() : m_world(std::make_unique<phys::PhysicsWorld>()) {}
PhysicsSystem::~PhysicsSystem() {
    if (g_lastSystem == this) g_lastSystem = nullptr;
}

PhysicsSystem& PhysicsSystem::Get() {
    Engine& engine = Engine::Current();
    if (g_lastSystem && g_lastEngine == &engine) return *g_lastSystem;
    PhysicsSystem& system = engine.GetOrAddSystem<PhysicsSystem>();
    g_lastEngine = &engine;
    g_lastSystem = &system;
    return system;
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
