// Physics timings, headless, one line each:
//   physics bodies=25 ...      25 awake spheres and capsules pushed together on a plane, stepped
//                              through the engine (forces through Rigidbody, contact events
//                              collected and dispatched to a component on every body) against
//                              the same scene stepped by bare Bullet in the same run, taking
//                              turns in short chunks; each side's lower-quartile chunk counts.
//   physics_trigger ...        the same 25 bodies held on spots of a 3 m grid, 10 trigger
//                              volumes: one large box (12 bodies deep inside it) and 9 small
//                              ones each reaching over the edge of a body; every body counts
//                              its trigger stays. Against bare Bullet doing the same overlap
//                              work with ghost objects (the narrow phase in the step, touching
//                              manifold points read per ghost pair), in turns like the above
//                              (goal: ratio at least 0.9).
//   physics_car ...            a car on four physics wheels with 4 sub-steps, per physics step.
//   physics_tunnel ...         shots of a 0.11 m ball at a 10 cm board from 15 to 90 m/s, next to
//                              22 standing players: continuous collision at the normal 0.02 s
//                              step against an 8 times smaller step, and against neither; the
//                              cost is per 0.02 s of game time.
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine_interface/core/Engine.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/physics/PhysicsSystem.h"
#include "engine_interface/prefs/PlayerPrefs.h"

using namespace eng;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kDt = 0.02f;
constexpr int kBodies = 25;
constexpr int kRounds = 7;
constexpr int kStepsPerRound = 400;
constexpr int kWarmup = 150;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Where body i starts, its kind, and the force pulling it to the middle.
Vector3 Start(int i) {
    return Vector3(1.3f * (i % 5 - 2), 0.8f, 1.3f * (i / 5 - 2));
}
bool IsSphere(int i) {
    return i % 2 == 0;
}
Vector3 Pull(const Vector3& p) {
    return Vector3(-30.f * p.x, 0.f, -30.f * p.z);
}
constexpr float kRadius = 0.4f, kCapRadius = 0.3f, kCapHeight = 1.2f; // capsule height includes the caps
constexpr float kFriction = 0.6f;
const float kAngularDamping = static_cast<float>(1.0 - std::pow(1.0 / (1.0 + 0.05 * kDt), 1.0 / kDt));

class ContactCounter : public Component {
public:
    long stays = 0;
    void OnCollisionEnter(const Collision&) override { ++stays; }
    void OnCollisionStay(const Collision& c) override { stays += c.contactCount(); }
};

struct EngineSide {
    Engine engine;
    std::vector<Rigidbody*> bodies;
    EngineSide() {
        Scene& s = engine.scene();
        Scene::BuildScope scope(s);
        s.Spawn("Ground").Add<PlaneCollider>();
        for (int i = 0; i < kBodies; ++i) {
            auto& o = s.Spawn("Body").At(Start(i));
            if (IsSphere(i))
                o.Add<SphereCollider>(kRadius);
            else
                o.Add<CapsuleCollider>(kCapRadius, kCapHeight, 0);
            auto& rb = o.Add<Rigidbody>(RigidbodyDef{.mass = 1.f, .drag = 0.f, .angularDrag = 0.05f});
            rb.SetMaxAngularVelocity(1e4f); // Bullet alone does not clamp spin
            o.Add<ContactCounter>();
            bodies.push_back(&rb);
        }
    }
    void Step() {
        for (Rigidbody* rb : bodies)
            rb->AddForce(Pull(rb->transform().position()));
        PhysicsSystem::Get().FixedStep(kDt);
    }
};

struct BulletSide {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btStaticPlaneShape plane{btVector3(0, 1, 0), 0.f};
    btCollisionObject ground;
    btSphereShape sphere{kRadius};
    btCapsuleShapeX capsule{kCapRadius, kCapHeight - 2.f * kCapRadius};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    explicit BulletSide(int bodyMask = 3) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        ground.setCollisionShape(&plane);
        ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        ground.setFriction(kFriction);
        world.addCollisionObject(&ground, 2, 1);
        ground.forceActivationState(ISLAND_SLEEPING);
        for (int i = 0; i < kBodies; ++i) {
            btCollisionShape* shape = IsSphere(i) ? static_cast<btCollisionShape*>(&sphere) : &capsule;
            btVector3 inertia;
            shape->calculateLocalInertia(1.f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, shape, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            Vector3 p = Start(i);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            body->setFriction(kFriction);
            body->setDamping(0.f, kAngularDamping);
            body->setSleepingThresholds(0.05f, 0.05f);
            world.addRigidBody(body.get(), 1, bodyMask);
            bodies.push_back(std::move(body));
        }
    }
    void Step() {
        for (auto& b : bodies) {
            const btVector3& o = b->getWorldTransform().getOrigin();
            Vector3 f = Pull(Vector3(o.x(), o.y(), o.z()));
            b->applyCentralForce(btVector3(f.x, f.y, f.z));
            b->activate(true);
        }
        world.stepSimulation(kDt, 0);
    }
};

template <class Side> double TimeChunk(Side& side, int steps) {
    auto t0 = Clock::now();
    for (int i = 0; i < steps; ++i)
        side.Step();
    return Seconds(t0, Clock::now());
}

double LowerQuartile(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 4];
}

// The two sides take turns in short chunks, so both see the same machine; each side's lower
// quartile chunk time counts (robust against other programs running at the same time).
void BodiesLine() {
    constexpr int kChunks = 300, kChunkSteps = 20;
    std::vector<double> ours, bare;
    int contacts = 0;
    {
        EngineSide engineSide;
        BulletSide bulletSide;
        for (int i = 0; i < kWarmup; ++i) {
            engineSide.Step();
            bulletSide.Step();
        }
        for (int c = 0; c < kChunks; ++c) {
            ours.push_back(TimeChunk(engineSide, kChunkSteps));
            bare.push_back(TimeChunk(bulletSide, kChunkSteps));
        }
        contacts = PhysicsSystem::Get().ContactPairCount();
    }
    double x = kChunkSteps / LowerQuartile(ours), y = kChunkSteps / LowerQuartile(bare);
    std::printf("physics bodies=%d contacts=%d steps_per_s=%.0f bullet_only_steps_per_s=%.0f ratio=%.3f\n",
                kBodies, contacts, x, y, x / y);
}

// The trigger scene: bodies on a grid, each held near its spot (circling 0.3 m around it), and
// ten volumes. Body i's spot, and the volumes' centres and half sizes, shared by both sides.
Vector3 GridSpot(int i) {
    return Vector3(3.f * (i % 5 - 2), 0.45f, 3.f * (i / 5 - 2));
}
Vector3 Hold(const Vector3& p, int i, int step) {
    float a = 0.05f * static_cast<float>(step) + static_cast<float>(i);
    Vector3 target = GridSpot(i) + Vector3(0.3f * std::cos(a), 0.f, 0.3f * std::sin(a));
    return Vector3(-30.f * (p.x - target.x), 0.f, -30.f * (p.z - target.z));
}
constexpr int kVolumes = 10;
struct Volume {
    Vector3 centre, half;
};
Volume VolumeAt(int v) {
    if (v == 0) return {Vector3(-4.4f, 1.f, -2.75f), Vector3(5.6f, 2.f, 7.25f)}; // x -10..1.2, z -10..4.5
    // Small volumes over the +x edge of the bodies in the columns at x = 3 and 6.
    int body = v <= 5 ? 3 + 5 * (v - 1) : 4 + 5 * (v - 6);
    return {GridSpot(body) + Vector3(0.8f, 0.f, 0.f), Vector3(0.6f)};
}

class TriggerCounter : public Component {
public:
    long stays = 0;
    void OnTriggerEnter(Collider&) override { ++stays; }
    void OnTriggerStay(Collider&) override { ++stays; }
};

struct EngineTriggerSide {
    Engine engine;
    std::vector<Rigidbody*> bodies;
    std::vector<TriggerCounter*> counters;
    int step = 0;
    EngineTriggerSide() {
        Scene& s = engine.scene();
        Scene::BuildScope scope(s);
        s.Spawn("Ground").Add<PlaneCollider>();
        for (int v = 0; v < kVolumes; ++v) {
            Volume vol = VolumeAt(v);
            s.Spawn("Volume").At(vol.centre).Add<BoxCollider>(vol.half * 2.f).SetIsTrigger(true);
        }
        for (int i = 0; i < kBodies; ++i) {
            auto& o = s.Spawn("Body").At(GridSpot(i));
            if (IsSphere(i))
                o.Add<SphereCollider>(kRadius);
            else
                o.Add<CapsuleCollider>(kCapRadius, kCapHeight, 0);
            auto& rb = o.Add<Rigidbody>(RigidbodyDef{.mass = 1.f, .drag = 0.f, .angularDrag = 0.05f});
            rb.SetMaxAngularVelocity(1e4f);
            counters.push_back(&o.Add<TriggerCounter>());
            bodies.push_back(&rb);
        }
    }
    void Step() {
        for (int i = 0; i < kBodies; ++i)
            bodies[i]->AddForce(Hold(bodies[i]->transform().position(), i, step));
        ++step;
        PhysicsSystem::Get().FixedStep(kDt);
    }
    long Overlaps() const {
        long n = 0;
        for (auto* c : counters)
            n += c->stays;
        return n;
    }
};

struct BulletTriggerSide : BulletSide {
    btGhostPairCallback ghostPairs;
    std::vector<std::unique_ptr<btBoxShape>> boxes;
    std::vector<std::unique_ptr<btPairCachingGhostObject>> ghosts;
    btManifoldArray manifolds;
    long overlaps = 0;
    int step = 0;
    BulletTriggerSide() : BulletSide(1 | 2 | 4) {
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
        for (int i = 0; i < kBodies; ++i) {
            Vector3 p = GridSpot(i);
            bodies[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        }
        for (int v = 0; v < kVolumes; ++v) {
            Volume vol = VolumeAt(v);
            auto box = std::make_unique<btBoxShape>(btVector3(vol.half.x, vol.half.y, vol.half.z));
            auto ghost = std::make_unique<btPairCachingGhostObject>();
            ghost->setCollisionShape(box.get());
            ghost->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                                 btVector3(vol.centre.x, vol.centre.y, vol.centre.z)));
            ghost->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(ghost.get(), 4, 1); // pairs with the bodies only
            boxes.push_back(std::move(box));
            ghosts.push_back(std::move(ghost));
        }
    }
    ~BulletTriggerSide() {
        for (auto& g : ghosts)
            world.removeCollisionObject(g.get());
    }
    void Step() {
        for (int i = 0; i < kBodies; ++i) {
            auto& b = bodies[i];
            const btVector3& o = b->getWorldTransform().getOrigin();
            Vector3 f = Hold(Vector3(o.x(), o.y(), o.z()), i, step);
            b->applyCentralForce(btVector3(f.x, f.y, f.z));
            b->activate(true);
        }
        ++step;
        world.stepSimulation(kDt, 0);
        // What overlaps each ghost: its cached pairs, narrow-phased by the step.
        for (auto& g : ghosts) {
            btBroadphasePairArray& pairs = g->getOverlappingPairCache()->getOverlappingPairArray();
            for (int p = 0; p < pairs.size(); ++p) {
                btBroadphasePair* pair =
                    world.getPairCache()->findPair(pairs[p].m_pProxy0, pairs[p].m_pProxy1);
                if (!pair || !pair->m_algorithm) continue;
                manifolds.resize(0);
                pair->m_algorithm->getAllContactManifolds(manifolds);
                bool touching = false;
                for (int m = 0; m < manifolds.size() && !touching; ++m)
                    for (int k = 0; k < manifolds[m]->getNumContacts(); ++k)
                        touching |= manifolds[m]->getContactPoint(k).getDistance() < 0.f;
                overlaps += touching;
            }
        }
    }
};

void TriggerLine() {
    constexpr int kChunks = 300, kChunkSteps = 20;
    std::vector<double> ours, bare;
    long ourOverlaps = 0, bareOverlaps = 0;
    {
        EngineTriggerSide engineSide;
        BulletTriggerSide bulletSide;
        for (int i = 0; i < kWarmup; ++i) {
            engineSide.Step();
            bulletSide.Step();
        }
        long ourStart = engineSide.Overlaps(), bareStart = bulletSide.overlaps;
        for (int c = 0; c < kChunks; ++c) {
            ours.push_back(TimeChunk(engineSide, kChunkSteps));
            bare.push_back(TimeChunk(bulletSide, kChunkSteps));
        }
        ourOverlaps = engineSide.Overlaps() - ourStart;
        bareOverlaps = bulletSide.overlaps - bareStart;
    }
    double steps = static_cast<double>(kChunks) * kChunkSteps;
    double x = kChunkSteps / LowerQuartile(ours), y = kChunkSteps / LowerQuartile(bare);
    std::printf("physics_trigger bodies=%d volumes=%d overlaps_per_step=%.2f bullet_overlaps_per_step=%.2f "
                "steps_per_s=%.0f bullet_ghost_steps_per_s=%.0f ratio=%.3f\n",
                kBodies, kVolumes, ourOverlaps / steps, bareOverlaps / steps, x, y, x / y);
}

void CarLine() {
    Engine engine;
    std::vector<WheelCollider*> wheels;
    {
        Scene& s = engine.scene();
        Scene::BuildScope scope(s);
        s.Spawn("Ground").Add<PlaneCollider>();
        auto& car = s.Spawn("Car").At({0.f, 0.25f, 0.f});
        car.Add<BoxCollider>(Vector3(1.8f, 0.5f, 4.f), Vector3(0.f, 0.6f, 0.f));
        car.Add<Rigidbody>(RigidbodyDef{.mass = 1200.f}).SetCenterOfMass({0.f, 0.3f, 0.f});
        const Vector3 spots[] = {
            {-0.8f, 0.3f, 1.3f}, {0.8f, 0.3f, 1.3f}, {-0.8f, 0.3f, -1.3f}, {0.8f, 0.3f, -1.3f}};
        for (const Vector3& p : spots) {
            auto& w = car.Child("Wheel", p).Add<WheelCollider>();
            w.radius = 0.35f;
            wheels.push_back(&w);
        }
    }
    wheels[0]->ConfigureVehicleSubsteps(5.f, 4, 4);
    PhysicsSystem& sys = PhysicsSystem::Get();
    double best = 1e30;
    int step = 0;
    auto drive = [&] {
        float t = step++ * kDt;
        for (int i = 0; i < 4; ++i) {
            wheels[i]->motorTorque = i >= 2 ? 300.f : 0.f;
            if (i < 2) wheels[i]->steerAngle = 15.f * std::sin(0.5f * t);
        }
        sys.FixedStep(kDt);
    };
    for (int i = 0; i < kWarmup; ++i)
        drive();
    for (int r = 0; r < kRounds; ++r) {
        auto t0 = Clock::now();
        for (int i = 0; i < kStepsPerRound; ++i)
            drive();
        best = std::min(best, Seconds(t0, Clock::now()) / kStepsPerRound);
    }
    std::printf("physics_car substeps=4 us_per_step=%.1f\n", best * 1e6);
}

struct TunnelResult {
    int tunnels = 0;
    double rebound = 0.0; // mean outgoing/incoming normal speed of the shots that bounced
    double usPerGameStep = 0.0;
};

// 18 shots, at 15..90 m/s and 0/10/15 degrees, each followed for 0.6 s of game time.
TunnelResult Shots(CollisionDetectionMode mode, int split) {
    Engine engine;
    Rigidbody* ball = nullptr;
    {
        Scene& s = engine.scene();
        Scene::BuildScope scope(s);
        s.Spawn("Ground").At({0.f, -1.f, 0.f}).Add<PlaneCollider>();
        s.Spawn("Board")
            .At({5.f, 0.f, 0.f})
            .Add<BoxCollider>(Vector3(0.1f, 2.f, 3.f))
            .SetMaterial({0.3f, 1.f});
        for (int i = 0; i < 22; ++i) {
            auto& p = s.Spawn("Player").At({2.f * (i % 11) - 10.f, 0.f, 8.f + 3.f * (i / 11)});
            p.Add<CapsuleCollider>(0.3f, 2.f);
            p.Add<Rigidbody>(RigidbodyDef{.mass = 70.f, .constraints = RigidbodyConstraints::FreezeRotation});
        }
        auto& b = s.Spawn("Ball");
        b.Add<SphereCollider>(0.11f).SetMaterial({0.3f, 0.8f});
        ball = &b.Add<Rigidbody>(
            RigidbodyDef{.mass = 0.45f, .useGravity = false, .collisionDetectionMode = mode});
    }
    PhysicsSystem& sys = PhysicsSystem::Get();
    float dt = kDt / static_cast<float>(split);
    TunnelResult out;
    int bounced = 0, gameSteps = 0;
    double seconds = 0.0;
    for (float speed = 15.f; speed <= 90.f; speed += 15.f) {
        for (float angle : {0.f, 10.f, 15.f}) {
            float a = angle * kDeg2Rad;
            Vector3 v(speed * std::cos(a), 0.f, speed * std::sin(a));
            ball->SetPosition(Vector3(0.f));
            ball->SetVelocity(v);
            auto t0 = Clock::now();
            for (int i = 0; i < 30 * split; ++i)
                sys.FixedStep(dt);
            seconds += Seconds(t0, Clock::now());
            gameSteps += 30;
            if (ball->transform().position().x > 5.f) {
                ++out.tunnels;
            } else {
                out.rebound += -ball->velocity().x / v.x;
                ++bounced;
            }
        }
    }
    out.rebound = bounced ? out.rebound / bounced : 0.0;
    out.usPerGameStep = seconds / gameSteps * 1e6;
    return out;
}

void TunnelLine() {
    TunnelResult cont = Shots(CollisionDetectionMode::Continuous, 1);
    TunnelResult small = Shots(CollisionDetectionMode::Discrete, 8);
    TunnelResult none = Shots(CollisionDetectionMode::Discrete, 1);
    std::printf(
        "physics_tunnel shots=18 continuous_tunnels=%d continuous_rebound=%.2f continuous_us_per_step=%.1f "
        "step_x8_tunnels=%d step_x8_rebound=%.2f step_x8_us_per_step=%.1f discrete_tunnels=%d "
        "discrete_us_per_step=%.1f\n",
        cont.tunnels, cont.rebound, cont.usPerGameStep, small.tunnels, small.rebound, small.usPerGameStep,
        none.tunnels, none.usPerGameStep);
}

} // namespace

// With an argument ("bodies", "trigger", "car" or "tunnel") only that line is printed.
int main(int argc, char** argv) {
    PlayerPrefs::Install(PrefsStore::OpenInMemory());
    auto want = [&](const char* name) { return argc < 2 || std::strcmp(argv[1], name) == 0; };
    if (want("bodies")) BodiesLine();
    if (want("trigger")) TriggerLine();
    if (want("car")) CarLine();
    if (want("tunnel")) TunnelLine();
    return 0;
}
