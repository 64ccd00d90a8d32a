#pragma once
// Particle effects as simple camera-facing billboards. Simulated by the engine after the
// every-frame hooks (in game time, headless too, with the effect's own random sequence so
// effects never disturb the game's random numbers); the app only draws the particles.
#include <cstdint>
#include <string>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Math.h"

namespace eng {

struct Particle {
    Vector3 position{0.f}; // world space, metres
    Vector3 velocity{0.f}; // metres per second
    float age = 0.f;       // seconds
    float lifetime = 1.f;  // seconds
    float size = 0.3f;     // metres, at birth
};

enum class ParticleShape {
    Cone,   // along the object's forward axis, spreading by `angle`
    Sphere, // every direction
};

class ParticleSystem : public Component {
public:
    // Main
    float duration = 5.f; // seconds of one emission cycle
    bool loop = true;     // start a new cycle after `duration`
    bool playOnAwake = true;
    float startLifetime = 1.f; // seconds
    float startSpeed = 5.f;    // metres per second
    float startSize = 0.3f;    // metres
    Color startColor = Color::White();
    Color endColor{1.f, 1.f, 1.f, 0.f}; // colour reached at the end of each particle's life
    float endSizeScale = 1.f;           // size at the end of life relative to the start
    float gravityModifier = 0.f;        // times 9.81 m/s^2 downwards
    int maxParticles = 1000;
    // Emission
    float rateOverTime = 10.f; // particles per second while playing
    // Shape
    ParticleShape shape = ParticleShape::Cone;
    float angle = 25.f;  // degrees, cone half-angle
    float radius = 0.1f; // metres, births spread over this
    // Look
    std::string texture = "Particle";
    bool additive = false; // add light instead of blending
    std::uint32_t randomSeed = 1;

    void Play();
    void Stop(bool clear = false); // no more births; the living particles finish
    void Pause();
    void Clear();
    void Emit(int count);
    void Simulate(float dt); // seconds of game time

    bool isPlaying() const { return m_playing && !m_paused; }
    bool isPaused() const { return m_paused; }
    bool isStopped() const { return !m_playing && m_particles.empty(); }
    bool isEmitting() const { return m_playing && !m_paused; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }
    float time() const { return m_time; } // seconds into the current cycle
    Color ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;

    void Awake() override;
    void OnDestroy() override;

private:
    float Random01();
    void Spawn();

    std::vector<Particle> m_particles;
    bool m_playing = false;
    bool m_paused = false;
    float m_time = 0.f;
    float m_emitDebt = 0.f; // fractional births carried between frames
    std::uint32_t m_rng = 0;
};

class ParticleSimulation : public EngineSystem {
public:
    void AdvanceFrame(float dt) override;
    std::vector<ParticleSystem*> systems; // non-owning; effects add and remove themselves
};

} // namespace eng
