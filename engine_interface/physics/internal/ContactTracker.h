#pragma once
// Contact tracking, one part of the PhysicsWorld (internal to the physics layer). After each
// step it collects the touching collider pairs from Bullet's contact manifolds and the swept
// hits of continuous bodies, and the trigger overlaps by a test of each trigger against what
// its bounds touch; sorts them by the colliders' creation order and compares them with the
// pairs of the last step: new pairs enter, kept pairs stay, missing pairs exit. The events go
// to the EventDelivery's queue. Contact points stay in Bullet's manifolds: a ContactRef names
// the touching points of one collider pair in one manifold (or one swept hit), read only when
// a handler asks (Expand).
#include <cstdint>
#include <span>
#include <vector>

#include <LinearMath/btVector3.h>

#include "engine_interface/core/Math.h"

class btBroadphaseInterface;
class btCollisionObject;
class btDiscreteDynamicsWorld;
class btDispatcher;
class btPersistentManifold;

namespace eng {
class Collider;
}

namespace eng::phys {

class PhysicsWorld;
struct ColliderImpl;

enum class EventKind : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, Enter, Stay, Exit };
struct Event {
    EventKind kind;
    ColliderImpl* a;
    ColliderImpl* b;
    std::uint32_t first = 0, count = 0; // range in the tracker's sorted refs, or in the frozen points
    bool frozen = false;
};
// One touching point, copied out of Bullet.
struct FrozenPoint {
    Vector3 point;
    Vector3 normal; // towards a
    float separation;
    float impulse;
};
// A hit a continuous body made during this step's sweeps (it may leave no manifold).
struct SweptHit {
    Collider* mover;
    Collider* other;
    Vector3 point;
    Vector3 normal; // towards the mover
    float impulse;
};

class ContactTracker {
public:
    // Swept hits, recorded by the continuous-collision pass before the step.
    void ClearSwept() { m_swept.clear(); }
    void AddSwept(const SweptHit& h) { m_swept.push_back(h); }

    // After the step: trigger overlaps, then touching pairs (both sorted by serials).
    void CollectTriggers(const PhysicsWorld& world, btDiscreteDynamicsWorld& bt,
                         std::span<ColliderImpl* const> triggers);
    void CollectContacts(btDispatcher& dispatcher);
    // Enter/stay/exit against the last step's pairs, appended to `events` (triggers first).
    void DiffAndQueue(std::vector<Event>& events);
    // A collider leaving: exits for every pair it is part of, appended to `events`.
    void QueueExitsOf(const ColliderImpl* c, std::vector<Event>& events);

    // The touching points of an event not yet frozen, seen from `a`, appended to `out`.
    void Expand(const Event& e, std::vector<FrozenPoint>& out) const;
    int PointCount(const Event& e) const;

    int ContactPairCount() const { return static_cast<int>(m_prevContacts.size()); }
    int TriggerPairCount() const { return static_cast<int>(m_prevTriggers.size()); }

private:
    struct ContactRef {
        std::uint64_t ka, kb; // serials of the pair, ka < kb
        ColliderImpl* a;
        ColliderImpl* b;
        const btPersistentManifold* manifold; // null for a swept hit
        std::uint32_t swept;                  // index in m_swept when there is no manifold
        std::uint8_t mask;                    // which of the manifold's points touch
        bool flip;                            // the manifold's body 0 is b
    };
    struct Pair {
        std::uint64_t ka, kb;
        ColliderImpl* a;
        ColliderImpl* b;
        std::uint32_t first = 0, count = 0; // range in m_sorted
    };
    // Sorts and thins the trigger pairs of the step.
    void Finish();
    void AddRef(ColliderImpl* c0, std::uint64_t s0, ColliderImpl* c1, std::uint64_t s1,
                const btPersistentManifold* m, std::uint8_t mask);
    void SortRefs();

    std::vector<ContactRef> m_refs;      // collection order
    std::vector<std::uint32_t> m_sorted; // indices into m_refs in pair order
    std::vector<ColliderImpl*> m_bucketOwners;
    std::vector<std::uint32_t> m_bucketNext;
    std::uint64_t m_bucketStamp = 0;
    std::vector<Pair> m_contacts, m_prevContacts;
    std::vector<Pair> m_triggerPairs, m_prevTriggers;
    std::vector<SweptHit> m_swept;
    // Trigger passes: the moving ones and those on bodies, met by every other thing's bounds;
    // the still ones, met by the movers' bounds only.
    std::vector<ColliderImpl*> m_asking, m_still;
    struct Mover {
        btVector3 lo, hi;
        const btCollisionObject* object;
    };
    // Broad-phase bounds swept along x: what has a body (bodies and the triggers riding on
    // them), and the rest (static colliders and triggers on no body). Each sorted by lo.x.
    struct Boxes {
        std::vector<Mover> boxes; // sorted by lo.x, none wider than kWide along x
        std::vector<Mover> wide;  // the rest (a pitch, a wall), met one by one
        btScalar widest = 0;
        static constexpr btScalar kWide = 8; // metres
        void Add(const btCollisionObject* obj);
        void Sort();
        template <class F> void Meet(const btVector3& lo, const btVector3& hi, F&& f) const;
    };
    Boxes m_movers, m_fixed;
    std::uint64_t m_fixedStamp = ~std::uint64_t{0}; // the world's stamp m_fixed was sorted at
};

} // namespace eng::phys
