#pragma once
// Internal to the physics layer: only its .cpp files include this header (it pulls in Bullet,
// which game code never sees). The PhysicsWorld owns the Bullet world of one engine and the
// records that tie Bullet objects to colliders and bodies. It orchestrates a step and leaves the
// work to its parts: body sync (PhysicsBodies.cpp), vehicles (PhysicsVehicle.cpp), sweeps of
// fast bodies (PhysicsContinuous.cpp), contact tracking (ContactTracker), event delivery
// (EventDelivery) and queries (PhysicsQueries.cpp). The records:
//   - a body's Bullet rigid body carries all its solid colliders (one shape, or a compound with
//     one child per collider in creation order);
//   - a static collider and every trigger have a Bullet object of their own; triggers sit in a
//     broadphase group that pairs with nothing, and are tested by hand after each step.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/physics/Physics2D.h"
#include "engine_interface/physics/internal/ContactTracker.h"
#include "engine_interface/physics/internal/EventDelivery.h"

namespace eng::phys {

static_assert(sizeof(btScalar) == 4, "the engine expects Bullet built in single precision");

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

// Broadphase groups: 3D and flat-world objects never pair; triggers pair with nothing.
enum Group : int {
    kGroupDynamic = 1 << 0,
    kGroupStatic = 1 << 1,
    kGroupDynamic2D = 1 << 9,
    kGroupStatic2D = 1 << 10,
    kGroupTrigger = 1 << 11,
};

class PhysicsWorld;
struct RigidbodyImpl;
struct ColliderImpl;

// What a Bullet collision object stands for (its user pointer).
struct Entry {
    enum class Kind : std::uint8_t { Body, Static, Trigger };
    Kind kind = Kind::Static;
    bool alive = false;               // `single` is active and enabled (refreshed every step)
    RigidbodyImpl* body = nullptr;    // Body: the body; Trigger: the body it rides on, if any
    ColliderImpl* collider = nullptr; // Static and Trigger: the collider
    // The one collider this object stands for (null for a body of several): what reading a
    // contact usually needs, in one place.
    ColliderImpl* single = nullptr;
    std::uint64_t serial = 0; // single's serial
};

// The components of one object that override the contact or the trigger hooks, kept between
// steps and checked against the object's component list (its length and last entry change
// whenever a component is added or removed), so delivering an event does not walk every
// component of both objects.
struct Listeners {
    static constexpr std::uint8_t kMany = 255; // more than fit: walk the object's components
    const GameObject* object = nullptr;
    const Component* back = nullptr;
    std::uint64_t checked = 0; // components are looked at once per batch of deliveries
    std::uint32_t size = ~0u;
    std::uint8_t count[2] = {0, 0}; // [0] contact hooks, [1] trigger hooks
    std::uint8_t index[2][4] = {};  // positions in the object's component list

    // Brings the cache up to date for `o` (once per batch of deliveries); true if anything on
    // it listens for `kind` (0 contacts, 1 triggers). A component added while a batch is being
    // delivered hears from the next batch on.
    bool For(const GameObject& o, int kind, std::uint64_t batch) {
        if (object == &o && checked == batch) return count[kind] > 0; // SendTo checks the object is active
        return Refresh(o, kind, batch);
    }

private:
    bool Refresh(const GameObject& o, int kind, std::uint64_t batch);
};

struct ColliderImpl {
    explicit ColliderImpl(Collider& c) : owner(&c) {}
    ~ColliderImpl();
    ColliderImpl(const ColliderImpl&) = delete;
    ColliderImpl& operator=(const ColliderImpl&) = delete;

    // What reading contacts and delivering events touches comes first (one or two cache lines).
    Collider* owner;
    std::uint64_t serial = 0;         // creation order; orders events
    RigidbodyImpl* body = nullptr;    // solid: member of this body; trigger: rides on it
    GameObject* gameObject = nullptr; // the collider's object
    Rigidbody* rigidbody = nullptr;   // while placed: the body it belongs to or rides on
    GameObject* bodyObject = nullptr; // and that body's object
    bool placed = false;
    bool is2D = false;
    Listeners ownListeners; // of the collider's object
    Entry entry;
    Listeners bodyListeners;       // of its body's object, when that is another one
    std::uint64_t bucketStamp = 0; // sorting contacts: this collider's bucket in the current pass
    std::uint32_t bucketHead = 0;

    PhysicsWorld* world = nullptr; // set while registered
    bool dirty = true;             // placement must be redone at the next sync
    bool shapeDirty = true;        // dimensions changed: rebuild the shape
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    std::unique_ptr<btCollisionShape> shape; // null while the size is invalid
    std::unique_ptr<btTriangleMesh> triangles;
    float volume = 0.f;                        // m^3, weights the centre of mass
    float minExtent = 0.f;                     // smallest half size, metres (continuous collision)
    int child = -1;                            // index among the body's members
    std::unique_ptr<btCollisionObject> object; // static collider or trigger
    Vector3 lastPos{0.f};                      // static/trigger: the pose last given to Bullet
    Quaternion lastRot{1.f, 0.f, 0.f, 0.f};
};

struct RigidbodyImpl {
    explicit RigidbodyImpl(Rigidbody& b) : owner(&b) {}
    ~RigidbodyImpl();
    RigidbodyImpl(const RigidbodyImpl&) = delete;
    RigidbodyImpl& operator=(const RigidbodyImpl&) = delete;

    Rigidbody* owner;
    Entry entry; // read for every contact: kept near the front with the start-of-step velocity
    Vector3 preVelocity{0.f}, preAngular{0.f}; // state at the start of the step, for contact reports
    PhysicsWorld* world = nullptr;
    std::uint64_t serial = 0;
    bool dirty = true; // shape, mass or flags must be rebuilt
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape emptyShape;
    std::vector<ColliderImpl*> members; // solid colliders, creation order (compound child order)
    std::vector<ColliderImpl*> riders;  // triggers moving with the body
    std::vector<WheelCollider*> wheels;
    bool inWorld = false;
    bool kinematic = false;  // as built
    bool continuous = false; // swept along its motion each step (as built)
    Vector3 com{0.f};        // centre of mass in the object's rotation frame, metres
    bool comSet = false;
    Vector3 comUser{0.f};
    // Input until the next step, world frame.
    Vector3 force{0.f}, torque{0.f}, deltaV{0.f}, deltaW{0.f};
    bool pending = false;
    // The pose last written to (or read from) the transform; a difference is a game write.
    Vector3 lastPos{0.f};
    Quaternion lastRot{1.f, 0.f, 0.f, 0.f};
    bool moveRequested = false; // MovePosition/MoveRotation: move with velocity, never teleport
    bool boundsStale = false;   // teleported since its broad-phase bounds were last set
    // Velocities the game set before the body was first built (set in a scene builder).
    Vector3 startVelocity{0.f}, startAngular{0.f};
    bool wasActive = false;
    // A car on its wheels that stood still with nothing driving it sleeps (skips its wheel
    // steps) until something wakes it: steps at rest so far, and whether it sleeps.
    int stillSteps = 0;
    bool parked = false;

    bool dynamic() const { return body && !kinematic; }
};

// Switches Bullet's gyroscopic solve of the body as its skipZeroGyroscopic() and its inertia say.
void ApplyGyroscopic(RigidbodyImpl& b);
// Builds (or rebuilds) a collider's Bullet shape for its object's current scale. False, with
// one log line, when the size is not usable; the collider then takes no part in physics.
bool BuildShape(ColliderImpl& c);
// Surfaces closer than this (metres) touch. A trigger reports what is in it: a body touching a
// volume's face from outside, resting exactly on it, is not inside; it must reach in further
// than this. A fixed margin keeps the exact case on one side whatever the rounding of a step
// (Bullet's contact routines put it on either side, by shape pair and by face).
constexpr float kTouchingDistance = 1e-4f;
// Whether two convex shapes overlap by more than touching (yes/no: no contact points, no depth).
bool ConvexOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                   const btTransform& tb);
// Smallest signed distance between two convex shapes (negative while they overlap).
float ConvexDistance(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                     const btTransform& tb);

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Registration, from the components' hooks.
    void AddCollider(ColliderImpl& c);
    void ColliderChanged(ColliderImpl& c); // enabled, trigger switch, size, material
    void ColliderLeaving(ColliderImpl& c); // disabled or about to be destroyed
    void RemoveCollider(ColliderImpl& c);
    void AddBody(RigidbodyImpl& b);
    void BodyChanged(RigidbodyImpl& b); // needs a rebuild (kinematic switch, centre of mass)
    void BodyEnabled(RigidbodyImpl& b);
    void BodyLeaving(RigidbodyImpl& b);
    void RemoveBody(RigidbodyImpl& b);
    void AddWheel(WheelCollider& w);
    void RemoveWheel(WheelCollider& w);
    void WheelsChanged() {
        m_wheelsDirty = true;
        m_structureDirty = true;
    }

    // Rebuilds whatever registration changes asked for. Cheap when nothing changed.
    void EnsureSynced();
    void Step(float dt);

    // Settings
    Vector3 gravity() const { return m_gravity; }
    void SetGravity(const Vector3& g);
    bool queriesHitTriggers = false;
    float kinematicTeleportSpeed = 25.f; // m/s
    float contactOffset = 0.01f;         // metres: closer than this counts as touching

    // Casts; `ignore` leaves one body out (wheels and sweeps).
    struct CastFilter {
        LayerMask mask = ~LayerMask{0};
        bool hitTriggers = false;
        const RigidbodyImpl* ignore = nullptr;
        bool exactShapes = true; // rays meet boxes and spheres by exact tests (else Bullet's cast)
    };
    bool Raycast(const Vector3& origin, const Vector3& unitDir, float distance, const CastFilter& f,
                 RaycastHit& hit);
    bool ConvexCast(const btConvexShape& shape, const btTransform& from, const Vector3& unitDir,
                    float distance, const CastFilter& f, RaycastHit& hit);
    bool SweepBody(RigidbodyImpl& b, const Vector3& unitDir, float distance, const CastFilter& f,
                   RaycastHit& hit);
    CastFilter MakeFilter(LayerMask mask, QueryTriggerInteraction q) const;

    // Lookups
    Collider* Resolve(const btCollisionObject* obj, int childIndex) const;
    static ColliderImpl* ResolveImpl(const btCollisionObject* obj, int childIndex);
    static Entry* EntryOf(const btCollisionObject* obj) { return static_cast<Entry*>(obj->getUserPointer()); }
    btTransform ColliderWorldTransform(const ColliderImpl& c) const;
    // The factor a step of dt seconds multiplies the velocity by: 1 / (1 + drag * dt).
    static float DragFactor(float drag, float dt) { return 1.f / (1.f + std::max(0.f, drag) * dt); }
    // Puts the body at the pose now. Its broad-phase bounds follow before the next query, or
    // in the step (which sets the bounds of every moving body anyway).
    void Teleport(RigidbodyImpl& b, const Vector3& pos, const Quaternion& rot);
    glm::mat3 InverseInertiaWorld(const RigidbodyImpl& b) const;

    int BodyCount() const;
    std::span<RigidbodyImpl* const> Bodies() const { return m_bodies; }  // registered, creation order
    std::span<ColliderImpl* const> Statics() const { return m_statics; } // placed static colliders
    // Changes whenever a static collider or a trigger is placed, taken out or moved by a sync.
    std::uint64_t FixedStamp() const { return m_fixedStamp; }
    int ContactPairCount() const { return m_tracker.ContactPairCount(); }
    int TriggerPairCount() const { return m_tracker.TriggerPairCount(); }
    btDiscreteDynamicsWorld& bt();

private:
    // Sync (PhysicsWorld.cpp, PhysicsBodies.cpp)
    void Place(ColliderImpl& c);
    void Unplace(ColliderImpl& c);
    RigidbodyImpl* FindBody(const Collider& c) const;
    void Rebuild(RigidbodyImpl& b);
    void RemoveFromBt(RigidbodyImpl& b);
    void ApplySettings(RigidbodyImpl& b);
    void AssignWheels();
    void SyncBody(RigidbodyImpl& b, float dt);
    void SyncStatics();
    void ApplyInput(RigidbodyImpl& b);
    void ApplyDrag(RigidbodyImpl& b, float dt);
    bool Parked(RigidbodyImpl& b); // a car asleep on its wheels: its wheel step is skipped
    void WriteBack();
    void SweepFastBodies(float dt);
    void MarkSubtreeDirty(GameObject& root);
    // Sets the bounds of the bodies teleported since the last call (queries see them).
    void RefreshBounds();
    void ForgetBounds(RigidbodyImpl& b);

    // Events: exits of a collider leaving, and the queue handed out unless already delivering.
    void QueueExitsOf(const ColliderImpl* c) { m_tracker.QueueExitsOf(c, m_delivery.queue()); }
    void Deliver() { m_delivery.Deliver(); }

    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;

    std::vector<ColliderImpl*> m_colliders; // registered, creation order
    std::vector<RigidbodyImpl*> m_bodies;   // registered, creation order
    std::vector<WheelCollider*> m_wheels;
    std::vector<ColliderImpl*> m_statics;      // placed static colliders
    std::vector<ColliderImpl*> m_triggers;     // placed triggers, creation order
    std::vector<RigidbodyImpl*> m_staleBounds; // teleported bodies whose bounds wait
    std::uint64_t m_fixedStamp = 0;
    std::uint64_t m_nextSerial = 1;
    bool m_structureDirty = true;
    bool m_wheelsDirty = true;
    Vector3 m_gravity{0.f, -9.81f, 0.f};

    ContactTracker m_tracker;
    EventDelivery m_delivery{m_tracker};
    bool m_stepping = false;
};

} // namespace eng::phys

namespace eng {
// Steps the wheels of one body (PhysicsVehicle.cpp); a friend of WheelCollider.
// One call runs the named stages of PhysicsVehicle.cpp's VehicleStepper::Run: read the body,
// cast the suspension, then per sub-step spin the wheels, push with the springs, stop at the
// bumpers, limit and solve the tyres; finally report the wheels and hand the body to Bullet.
struct VehicleStepper {
    static void Step(phys::PhysicsWorld& world, phys::RigidbodyImpl& body, float dt);

private:
    struct Run;
};
} // namespace eng
