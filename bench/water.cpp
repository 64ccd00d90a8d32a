// Floating bodies on a rough sea, headless on one core: 100 crates with 8 float points each in a
// walled pool, stepped one physics step per frame (0.02 s) for 3000 steps after 2 s of settling,
// timed on the process's CPU clock. The step covers the floating bodies' work and the physics
// step (the drawn sheet is kept to one cell, since drawing is not part of a step). Beside it, in
// turns of 300 steps, the same crates in bare Bullet floated by a naive loop: every float point
// under the same surface pushed up at that point, then the step. Then the wave-height query
// alone, 10 million calls at scattered points. Prints:
// water bodies=N float_points=P us_per_step=X naive_us_per_step=Y naive_ratio=X/Y height_ns=H
// (goals: X at most 600, the ratio at most 1.0).
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/CpuClock.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "kits/WaveSurface.h"
#include "water/WaterFloat.h"

namespace {

constexpr int kSide = 10; // 10 x 10 crates
constexpr float kSpacing = 3.f;

void BuildPool(eng::Scene& s) {
    using namespace eng;
    auto& surface = s.Spawn("Water").Add<kits::WaveSurface>();
    surface.resolution = 1;
    surface.size = 1.f;
    surface.trains = {{{1.f, 0.25f}, 0.42f, 16.f, 3.2f, 0.f},
                      {{-0.3f, 1.f}, 0.25f, 9.f, 2.5f, 1.f},
                      {{0.8f, -0.6f}, 0.12f, 5.f, 1.9f, 2.f},
                      {{-1.f, -0.2f}, 0.06f, 2.7f, 1.4f, 3.f}};
    const float half = kSide * kSpacing * 0.5f + 1.f;
    for (int i = 0; i < 4; ++i) {
        const bool alongX = i < 2;
        const float sign = i % 2 ? 1.f : -1.f;
        auto& wall =
            s.Spawn("Wall").At(alongX ? Vector3(0.f, 0.f, sign * half) : Vector3(sign * half, 0.f, 0.f));
        wall.Scale(alongX ? Vector3(2.f * half, 4.f, 1.f) : Vector3(1.f, 4.f, 2.f * half));
        wall.Add<BoxCollider>();
    }
    for (int i = 0; i < kSide * kSide; ++i) {
        const float x = (static_cast<float>(i % kSide) - kSide * 0.5f + 0.5f) * kSpacing;
        const float z = (static_cast<float>(i / kSide) - kSide * 0.5f + 0.5f) * kSpacing;
        auto& crate = s.Spawn("Crate").At({x, 0.3f, z}).Rot({0.f, static_cast<float>(i * 37 % 90), 0.f});
        crate.Add<BoxCollider>();
        crate.Add<Rigidbody>(
            RigidbodyDef{.mass = 20.f + static_cast<float>(i % 7) * 10.f, .angularDrag = 2.f});
        auto& f = crate.Add<water::WaterFloat>();
        for (float px : {-0.45f, 0.f, 0.45f})
            for (float pz : {-0.45f, 0.f, 0.45f}) {
                if (px == 0.f && pz == 0.f) continue; // eight round the rim
                f.FloatPoints.emplace_back(crate.Child("Point", {px, -0.1f, pz}));
            }
    }
}

// The crates of BuildPool in bare Bullet, floated point by point under `surface`.
class NaivePool {
public:
    explicit NaivePool(const kits::WaveSurface& surface) : m_surface(surface) {
        m_world.setGravity(btVector3(0, -9.81f, 0));
        const float half = kSide * kSpacing * 0.5f + 1.f;
        for (int i = 0; i < 4; ++i) {
            const bool alongX = i < 2;
            const float sign = i % 2 ? 1.f : -1.f;
            auto& shape = m_shapes.emplace_back(std::make_unique<btBoxShape>(
                alongX ? btVector3(half, 2.f, 0.5f) : btVector3(0.5f, 2.f, half)));
            btTransform t = btTransform::getIdentity();
            t.setOrigin(alongX ? btVector3(0, 0, sign * half) : btVector3(sign * half, 0, 0));
            Add(shape.get(), 0.f, t);
        }
        auto& crate = m_shapes.emplace_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
        for (int i = 0; i < kSide * kSide; ++i) {
            const float x = (static_cast<float>(i % kSide) - kSide * 0.5f + 0.5f) * kSpacing;
            const float z = (static_cast<float>(i / kSide) - kSide * 0.5f + 0.5f) * kSpacing;
            btTransform t = btTransform::getIdentity();
            t.setOrigin(btVector3(x, 0.3f, z));
            t.setRotation(
                btQuaternion(btVector3(0, 1, 0), static_cast<float>(i * 37 % 90) * SIMD_RADS_PER_DEG));
            btRigidBody* body = Add(crate.get(), 20.f + static_cast<float>(i % 7) * 10.f, t);
            body->setDamping(0.5f, 2.f);
            m_crates.push_back(body);
        }
        for (float px : {-0.45f, 0.f, 0.45f})
            for (float pz : {-0.45f, 0.f, 0.45f})
                if (px != 0.f || pz != 0.f) m_points.emplace_back(px, -0.1f, pz);
    }
    ~NaivePool() {
        for (auto& b : m_bodies)
            m_world.removeRigidBody(b.get());
    }

    void Step(float dt) {
        for (btRigidBody* body : m_crates) {
            const btTransform& t = body->getWorldTransform();
            const btScalar share =
                btScalar(9.81f) / body->getInvMass() / static_cast<btScalar>(m_points.size());
            for (const btVector3& local : m_points) {
                const btVector3 p = t * local;
                const float depth = m_surface.GetHeight({p.x(), p.y(), p.z()}) - p.y();
                if (depth > 0.f)
                    body->applyForce(btVector3(0, share * std::min(2.f * depth, 2.f), 0), p - t.getOrigin());
            }
            body->activate();
        }
        m_world.stepSimulation(dt, 0);
    }

private:
    btRigidBody* Add(btCollisionShape* shape, float mass, const btTransform& t) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.f) shape->calculateLocalInertia(mass, inertia);
        auto& state = m_states.emplace_back(std::make_unique<btDefaultMotionState>(t));
        auto& body = m_bodies.emplace_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, state.get(), shape, inertia)));
        m_world.addRigidBody(body.get());
        return body.get();
    }

    const kits::WaveSurface& m_surface;
    btDefaultCollisionConfiguration m_config;
    btCollisionDispatcher m_dispatcher{&m_config};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_config};
    std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> m_states;
    std::vector<std::unique_ptr<btRigidBody>> m_bodies;
    std::vector<btRigidBody*> m_crates;
    std::vector<btVector3> m_points;
};

} // namespace

int main() {
    constexpr float kStep = 0.02f;
    constexpr long kSteps = 3000;
    eng::SetLogQuiet(true);
    eng::Random::InitState(1);
    eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
    eng::Engine engine;
    engine.RegisterScene("WaterBench", BuildPool);
    engine.LoadSceneNow("WaterBench");
    engine.RunFrames(100, kStep);

    auto* surface = engine.scene().FindObjectOfType<kits::WaveSurface>();
    NaivePool naive(*surface);
    for (int i = 0; i < 100; ++i)
        naive.Step(kStep);

    // In turns, so a change in the machine's load falls on both.
    constexpr long kTurn = 300;
    double stepSeconds = 0.0, naiveSeconds = 0.0;
    for (long done = 0; done < kSteps; done += kTurn) {
        double start = bench::CpuSeconds();
        for (long i = 0; i < kTurn; ++i)
            engine.Frame(kStep);
        stepSeconds += bench::CpuSeconds() - start;
        start = bench::CpuSeconds();
        for (long i = 0; i < kTurn; ++i)
            naive.Step(kStep);
        naiveSeconds += bench::CpuSeconds() - start;
    }

    auto floats = engine.scene().FindObjectsOfType<water::WaterFloat>();
    size_t points = 0;
    for (auto* f : floats)
        points += f->FloatPoints.size();
    constexpr long kQueries = 10'000'000;
    volatile float sink = 0.f;
    const double qStart = bench::CpuSeconds();
    float acc = 0.f;
    for (long i = 0; i < kQueries; ++i) {
        const float x = static_cast<float>(i % 1000) * 0.037f - 18.f;
        const float z = static_cast<float>(i % 773) * 0.049f - 19.f;
        acc += surface->GetHeight({x, 0.f, z});
    }
    sink = acc;
    (void)sink;
    const double qSeconds = bench::CpuSeconds() - qStart;
    engine.Shutdown();

    const double us = stepSeconds * 1e6 / static_cast<double>(kSteps);
    const double naiveUs = naiveSeconds * 1e6 / static_cast<double>(kSteps);
    std::printf("water bodies=%zu float_points=%zu us_per_step=%.1f naive_us_per_step=%.1f naive_ratio=%.2f "
                "height_ns=%.1f\n",
                floats.size(), floats.empty() ? size_t{0} : points / floats.size(), us, naiveUs, us / naiveUs,
                qSeconds * 1e9 / static_cast<double>(kQueries));
    return 0;
}
