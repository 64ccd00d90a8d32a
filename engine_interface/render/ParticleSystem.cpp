/*
 * Emits, moves and retires particles. An effect enters itself into ParticleSimulation's list in
 * Awake and leaves it in OnDestroy; AdvanceFrame then steps the active ones through Simulate,
 * which moves and removes old particles before it asks Emit and Spawn for new ones. Play, Stop and
 * Pause merely set flags that Simulate reads. ColorAt and SizeAt work out a particle's look from
 * its age on demand.
 */
#include "engine_interface/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine_interface/core/GameObject.h"

namespace eng {

void ParticleSystem::Awake() {
    // Zero is replaced because xorshift maps zero to zero and would return 0 forever.
    m_rng = randomSeed ? randomSeed : 1u;
    Engine::Current().GetOrAddSystem<ParticleSimulation>().systems.push_back(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDestroy() {
    // The engine may already be gone at shutdown. While it exists, the raw pointer must leave the
    // list, or AdvanceFrame would follow it after the effect is destroyed.
    if (!Engine::HasCurrent()) return;
    if (auto* sim = Engine::Current().GetSystem<ParticleSimulation>()) std::erase(sim->systems, this);
}

void ParticleSystem::Play() {
    // Calling Play on a running or paused effect resumes it mid-cycle; the clock and the
    // fractional births restart after a stop.
    if (!m_playing) {
        m_time = 0.f;
        m_emitDebt = 0.f;
    }
    m_playing = true;
    m_paused = false;
}

void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    m_paused = false;
    if (clear) Clear();
}

void ParticleSystem::Pause() {
    if (m_playing || !m_particles.empty()) m_paused = true;
}

void ParticleSystem::Clear() {
    m_particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn();
}

float ParticleSystem::Random01() {
    // xorshift32: a small sequence of the effect's own.
    m_rng ^= m_rng << 13;
    // The top 24 bits divided by 2^24 fit a float exactly, so the result stays below 1.
    m_rng ^= m_rng >> 17;
    m_rng ^= m_rng << 5;
    return static_cast<float>(m_rng >> 8) / 16777216.f;
}

void ParticleSystem::Spawn() {
    if (static_cast<int>(m_particles.size()) >= maxParticles) return;
    const Transform& t = transform();
    Vector3 dir;
    if (shape == ParticleShape::Sphere) {
        // A uniform height z and a uniform angle spread directions evenly over the sphere; two
        // uniform angles would crowd the poles.
        float z = Random01() * 2.f - 1.f, a = Random01() * 6.2831853f,
              r = std::sqrt(std::max(0.f, 1.f - z * z));
        dir = {r * std::cos(a), r * std::sin(a), z};
    } else {
        // The square root spreads directions evenly across the cone's cross-section instead of
        // bunching them at the axis. The clamp keeps the tangent finite, as it grows without bound
        // towards 90 degrees.
        float spread = std::tan(Clamp(angle, 0.f, 89.f) * kDeg2Rad) * std::sqrt(Random01());
        float a = Random01() * 6.2831853f;
        dir = t.TransformDirection(Normalized(Vector3(std::cos(a) * spread, std::sin(a) * spread, 1.f)));
    }
    Particle p;
    p.position = t.position() + dir * (radius * Random01());
    p.velocity = dir * startSpeed;
    // The minimum keeps the division by lifetime in ColorAt and SizeAt valid.
    p.lifetime = std::max(0.01f, startLifetime);
    p.size = startSize;
    m_particles.push_back(p);
}

// Living particles go first, so newborns are not aged in the step that creates them and the dead
// make room under maxParticles.
void ParticleSystem::Simulate(float dt) {
    if (m_paused || dt <= 0.f) return;
    const Vector3 gravity(0.f, -9.81f * gravityModifier, 0.f);
    for (auto& p : m_particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!m_playing) return;
    m_time += dt;
    float emitting = dt;
    if (m_time >= duration) {
        if (loop && duration > 0.f) {
            m_time = std::fmod(m_time, duration);
        } else {
            // Counts just the part of the step before the end: with duration 5, dt 0.05 and m_time
            // at 5.02, births cover 0.03 seconds.
            emitting = std::max(0.f, dt - (m_time - duration));
            m_playing = false;
        }
    }
    // At 10 per second and 60 frames per second each step adds about 0.17, so a particle is born
    // roughly every sixth frame. Births refused by maxParticles are not carried over.
    m_emitDebt += std::max(0.f, rateOverTime) * emitting;
    int births = static_cast<int>(m_emitDebt);
    m_emitDebt -= static_cast<float>(births);
    Emit(births);
}

Color ParticleSystem::ColorAt(const Particle& p) const {
    float t = Clamp01(p.age / p.lifetime);
    return {startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
            startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
}

float ParticleSystem::SizeAt(const Particle& p) const {
    float t = Clamp01(p.age / p.lifetime);
    return p.size * (1.f + (endSizeScale - 1.f) * t);
}

void ParticleSimulation::AdvanceFrame(float dt) {
    for (size_t i = 0; i < systems.size(); ++i)
        if (systems[i]->isActiveAndEnabled()) systems[i]->Simulate(dt);
}

} // namespace eng
