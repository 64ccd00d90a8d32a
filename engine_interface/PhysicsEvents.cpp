// Contact and trigger reports. After each step the touching collider pairs are collected
// from Bullet's contact manifolds (and trigger overlaps by a narrow-phase test of each trigger
// against what its bounds touch), sorted by the colliders' creation order and compared with
// the pairs of the last step: new pairs enter, kept pairs stay, missing pairs exit. Nothing
// here hooks into Bullet's global callbacks, which fire in the middle of a step.
#include <algorithm>

#include "engine_interface/GameObject.h"
#include "engine_interface/PhysicsWorld.h"

namespace eng::phys {
namespace {

// Orders two pairs, (a0, b0) and (a1, b1): the first key decides and the second only breaks a tie,
// so (2, 9) comes before (3, 1) and (2, 5) before (2, 9). Sorting and the merge in DiffAndQueue
// must both use this order.
bool KeyLess(std::uint64_t a0, std::uint64_t b0, std::uint64_t a1, std::uint64_t b1) {
    return a0 != a1 ? a0 < a1 : b0 < b1;
}

struct GatherCandidates : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        // Only appends, so the caller has to empty the list between queries. These are hits on
        // bounds, not proven overlaps.
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Which children of `other` overlap the trigger (distance <= 0).
struct OverlapTest : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* other = nullptr;
    // Distinct child indices of `other`, at most eight; a further one is not recorded.
    int children[8] = {};
    int count = 0;
    bool any = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper*, int, int index1) override {
        // Bullet can report points that are near but still apart; a positive distance is a gap,
        // not an overlap.
        if (cp.getDistance() > 0.f) return 0.f;
        // Bullet may hand over the two objects in either order, so the index is taken from
        // whichever side is `other`.
        int idx = w0->getCollisionObject() == other ? index0 : index1;
        for (int i = 0; i < count; ++i)
            if (children[i] == idx) return 0.f;
        if (count < 8) children[count++] = idx;
        any = true;
        return 0.f;
    }
};

} // namespace

// Rebuilds m_triggerPairs from scratch in three stages: move the triggers to their objects, find
// candidates by bounds, then test the shapes themselves. The result is sorted and free of
// duplicates, as DiffAndQueue needs.
void PhysicsWorld::CollectTriggers() {
    m_triggerPairs.clear();
    if (m_triggers.empty()) return;
    // Triggers follow their objects, whose bodies have just been written back.
    for (ColliderImpl* t : m_triggers) {
        const Transform& tr = t->owner->transform();
        Vector3 p = tr.position();
        Quaternion q = tr.rotation();
        // A trigger that has neither moved nor turned since its last update keeps its stored world
        // transform.
        if (p == t->lastPos && q == t->lastRot) continue;
        t->object->setWorldTransform(ColliderWorldTransform(*t));
        m_world->updateSingleAabb(t->object.get());
        t->lastPos = p;
        t->lastRot = q;
    }
    // Bullet computed the moving bodies' bounds before it moved them.
    m_world->updateAabbs();
    GatherCandidates gather;
    gather.out = &m_candidates;
    for (ColliderImpl* t : m_triggers) {
        if (!t->owner->isActiveAndEnabled()) continue;
        btVector3 lo, hi;
        t->object->getCollisionShape()->getAabb(t->object->getWorldTransform(), lo, hi);
        // The list is shared by all triggers; without this, one trigger's candidates would be
        // tested again for the next.
        m_candidates.clear();
        m_broadphase->aabbTest(lo, hi, gather);
        for (const btCollisionObject* obj : m_candidates) {
            if (obj == t->object.get()) continue;
            const Entry* e = EntryOf(obj);
            if (!e) continue;
            RigidbodyImpl* otherBody = e->body;
            bool otherFlat;
            if (e->kind == Entry::Kind::Body) {
                if (e->body->members.empty()) continue;
                otherFlat = e->body->owner->Is2D();
            } else {
                // A pair of triggers is tested once, by the older one.
                if (e->kind == Entry::Kind::Trigger && e->collider->serial < t->serial) continue;
                otherFlat = e->collider->is2D;
            }
            if (otherBody && otherBody == t->body) continue; // a body's own colliders
            if (!otherBody && !t->body) continue;            // two static things report nothing
            // Flat colliders meet only flat ones, and solid ones only solid ones.
            if (otherFlat != t->is2D) continue;
            OverlapTest test;
            test.other = obj;
            // The cast is needed because Bullet's pair test takes non-const pointers.
            m_world->contactPairTest(t->object.get(), const_cast<btCollisionObject*>(obj), test);
            for (int i = 0; i < test.count; ++i) {
                // One Bullet object can stand for several colliders, so each touched child is
                // turned back into its own collider and makes its own pair.
                Collider* oc = Resolve(obj, test.children[i]);
                if (!oc || !oc->isActiveAndEnabled()) continue;
                std::uint64_t so = oc->impl()->serial;
                // The lower serial goes first whichever side is the trigger, so a pair has the
                // same key in each step. Trigger 7 touching collider 3 is stored as (3, 7).
                bool tFirst = t->serial < so;
                Pair pair{tFirst ? t->serial : so, tFirst ? so : t->serial, tFirst ? t->owner : oc, tFirst ? oc : t->owner};
                m_triggerPairs.push_back(pair);
            }
        }
    }
    std::sort(m_triggerPairs.begin(), m_triggerPairs.end(),
              [](const Pair& x, const Pair& y) { return KeyLess(x.ka, x.kb, y.ka, y.kb); });
    // Several children may resolve to the same collider, and a repeated pair would be reported
    // more than once. std::unique drops only neighbours, so the sort has to come first.
    m_triggerPairs.erase(std::unique(m_triggerPairs.begin(), m_triggerPairs.end(),
                                     [](const Pair& x, const Pair& y) { return x.ka == y.ka && x.kb == y.kb; }),
                         m_triggerPairs.end());
}

// Stores one contact point with its colliders in serial order, turning the normal to match, so
// that it runs from b towards a in each stored point. With serials 9 and 4, the pair becomes (4,
// 9) and the normal is negated.
void PhysicsWorld::AddRaw(Collider* c0, Collider* c1, const btManifoldPoint& p, bool) {
    std::uint64_t s0 = c0->impl()->serial, s1 = c1->impl()->serial;
    bool swap = s0 > s1;
    RawPoint r;
    r.ka = swap ? s1 : s0;
    r.kb = swap ? s0 : s1;
    // Position of arrival, used as the last sort key because std::sort does not keep equal
    // elements in order.
    r.order = static_cast<std::uint32_t>(m_raw.size());
    r.a = swap ? c1 : c0;
    r.b = swap ? c0 : c1;
    // The midpoint between the two surfaces' contact points, which differ when the shapes overlap
    // or have a small gap.
    r.point = 0.5f * (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB()));
    Vector3 n = FromBt(p.m_normalWorldOnB); // from body 1 towards body 0
    r.normal = swap ? -n : n;
    r.separation = p.getDistance();
    r.impulse = p.m_appliedImpulse;
    m_raw.push_back(r);
}

// Fills m_raw with the touching points and m_contacts with one entry per collider pair. With no
// points both lists stay empty, so the comparison that follows turns the remembered contacts into
// exits.
void PhysicsWorld::CollectContacts() {
    m_raw.clear();
    m_contacts.clear();
    auto scan = [&](const btPersistentManifold& m, bool predictive) {
        int n = m.getNumContacts();
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& p = m.getContactPoint(k);
            // Touching: close enough, or the solver pushed them apart this step (which also
            // covers the contacts continuous collision found along a fast body's path).
            bool touching = p.m_appliedImpulse > 0.f || (!predictive && p.getDistance() <= contactOffset);
            if (!touching) continue;
            Collider* c0 = Resolve(m.getBody0(), p.m_index0);
            Collider* c1 = Resolve(m.getBody1(), p.m_index1);
            if (!c0 || !c1 || !c0->isActiveAndEnabled() || !c1->isActiveAndEnabled()) continue;
            AddRaw(c0, c1, p, predictive);
        }
    };
    int count = m_dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) scan(*m_dispatcher->getManifoldByIndexInternal(i), false);
    const auto& predictive = m_world->predictiveManifolds();
    for (int i = 0; i < predictive.size(); ++i) scan(*predictive[i], true);
    if (m_raw.empty()) return;
    // Brings the points of a pair together, so that a pair can refer to them as a range of m_raw.
    // m_raw must not be reordered after this until the events are delivered.
    std::sort(m_raw.begin(), m_raw.end(), [](const RawPoint& x, const RawPoint& y) {
        if (x.ka != y.ka || x.kb != y.kb) return KeyLess(x.ka, x.kb, y.ka, y.kb);
        return x.order < y.order;
    });
    for (std::uint32_t i = 0; i < m_raw.size(); ++i) {
        const RawPoint& r = m_raw[i];
        // A change of key starts a new range. Sorted keys (1, 4), (1, 4), (2, 3) give one pair
        // with first 0 and count 2, then one with first 2 and count 1.
        if (m_contacts.empty() || m_contacts.back().ka != r.ka || m_contacts.back().kb != r.kb)
            m_contacts.push_back(Pair{r.ka, r.kb, r.a, r.b, i, 0, Vector3(0.f)});
        Pair& pair = m_contacts.back();
        pair.count += 1;
        // Normals run from b towards a, so the sum is the push on a; b gets its negative.
        pair.impulse += r.normal * r.impulse;
    }
}

// Walks last step's and this step's pairs side by side, which works only because both are sorted
// by KeyLess. From (1, 2), (1, 4) to (1, 4), (2, 3) it queues an exit for (1, 2), a stay for (1,
// 4) and an enter for (2, 3). Trigger events are queued ahead of contact events.
void PhysicsWorld::DiffAndQueue() {
    auto diff = [&](std::vector<Pair>& prev, std::vector<Pair>& cur, EventKind enter, EventKind stay, EventKind exit) {
        size_t i = 0, j = 0;
        while (i < prev.size() || j < cur.size()) {
            bool takePrev = j == cur.size() || (i < prev.size() && KeyLess(prev[i].ka, prev[i].kb, cur[j].ka, cur[j].kb));
            bool takeCur = i == prev.size() || (j < cur.size() && KeyLess(cur[j].ka, cur[j].kb, prev[i].ka, prev[i].kb));
            if (takePrev) {
                // No point range is passed on: the pair's old indices refer to the previous step's
                // m_raw.
                m_events.push_back(Event{exit, prev[i].a, prev[i].b});
                ++i;
            } else if (takeCur) {
                const Pair& c = cur[j];
                m_events.push_back(Event{enter, c.a, c.b, c.first, c.count, c.impulse});
                ++j;
            } else {
                const Pair& c = cur[j];
                m_events.push_back(Event{stay, c.a, c.b, c.first, c.count, c.impulse});
                ++i;
                ++j;
            }
        }
        prev.swap(cur); // `prev` now holds this step's pairs
    };
    diff(m_prevTriggers, m_triggerPairs, EventKind::TriggerEnter, EventKind::TriggerStay, EventKind::TriggerExit);
    diff(m_prevContacts, m_contacts, EventKind::Enter, EventKind::Stay, EventKind::Exit);
}

// Ends the remembered pairs of one collider at once, without waiting for the next comparison.
// Erasing them keeps DiffAndQueue from queuing the same exits again, and makes a later touch an
// enter, not a stay.
void PhysicsWorld::QueueExitsOf(const Collider* c) {
    auto take = [&](std::vector<Pair>& pairs, EventKind exit) {
        for (const Pair& p : pairs)
            if (p.a == c || p.b == c) m_events.push_back(Event{exit, p.a, p.b});
        std::erase_if(pairs, [&](const Pair& p) { return p.a == c || p.b == c; });
    };
    take(m_prevTriggers, EventKind::TriggerExit);
    take(m_prevContacts, EventKind::Exit);
}

void PhysicsWorld::Deliver() {
    // A nested call returns at once; the outer loop will reach whatever was appended meanwhile.
    if (m_dispatching || m_events.empty()) return;
    struct Guard {
        PhysicsWorld& w;
        // Runs on leaving Deliver in any way, also by an exception from a handler, so the queue
        // cannot stay locked or be sent twice.
        ~Guard() {
            w.m_events.clear();
            w.m_dispatching = false;
        }
    } guard{*this};
    m_dispatching = true;
    // Handlers may disable colliders, which appends their exits here; walk by index.
    for (size_t i = 0; i < m_events.size(); ++i) {
        // A copy, because a handler that appends events may make the vector move its storage.
        Event e = m_events[i];
        DeliverOne(e);
    }
}

Vector3 PhysicsWorld::PreVelocityOf(const Collider& c) const {
    const ColliderImpl* ci = c.impl();
    // A collider without a body counts as standing still.
    return ci && ci->body ? ci->body->preVelocity : Vector3(0.f);
}

void PhysicsWorld::SendTo(GameObject& receiver, const Event& e, Collider& self, Collider& other, const Collision* col) {
    (void)self;
    // An object being deactivated or destroyed hears nothing more, even from components whose
    // own turn to be switched off has not come yet.
    if (!receiver.activeInHierarchy() || receiver.IsDestroyed()) return;
    auto& comps = receiver.components();
    // The size is read again each turn and no iterator is held, so a handler may add components
    // during the walk.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->isActiveAndEnabled()) continue;
        switch (e.kind) {
        case EventKind::TriggerEnter: c->OnTriggerEnter(other); break;
        case EventKind::TriggerStay: c->OnTriggerStay(other); break;
        case EventKind::TriggerExit: c->OnTriggerExit(other); break;
        // `col` is null for trigger events, so only the three collision cases may read it.
        case EventKind::Enter: c->OnCollisionEnter(*col); break;
        case EventKind::Stay: c->OnCollisionStay(*col); break;
        case EventKind::Exit: c->OnCollisionExit(*col); break;
        }
    }
}

// Tells both colliders of an event, each from its own side: for b, the normals, relative velocity
// and impulse are negated and the roles of self and other change places.
void PhysicsWorld::DeliverOne(const Event& e) {
    bool trigger = e.kind == EventKind::TriggerEnter || e.kind == EventKind::TriggerStay || e.kind == EventKind::TriggerExit;
    for (int side = 0; side < 2; ++side) {
        Collider& self = side == 0 ? *e.a : *e.b;
        Collider& other = side == 0 ? *e.b : *e.a;
        Collision col;
        if (!trigger) {
            // Scratch storage reused for each side. The contacts span given to handlers views it,
            // so it holds good only during the call; a handler that wants the points later must
            // copy them.
            m_sidePoints.clear();
            for (std::uint32_t k = e.first; k < e.first + e.count; ++k) {
                const RawPoint& r = m_raw[k];
                m_sidePoints.push_back(ContactPoint{r.point, side == 0 ? r.normal : -r.normal, r.separation, &self, &other});
            }
            col.collider = &other;
            col.thisCollider = &self;
            col.rigidbody = other.attachedRigidbody();
            col.gameObject = &other.gameObject();
            col.transform = col.rigidbody ? &col.rigidbody->transform() : &other.transform();
            // Velocity of a minus that of b, from the stored preVelocity values. If a falls at (0,
            // -3, 0) onto a collider without a body, a is told (0, -3, 0) and b is told (0, 3, 0).
            Vector3 rel = PreVelocityOf(*e.a) - PreVelocityOf(*e.b);
            col.relativeVelocity = side == 0 ? rel : -rel;
            col.impulse = side == 0 ? e.impulse : -e.impulse;
            col.contacts = std::span<const ContactPoint>(m_sidePoints.data(), m_sidePoints.size());
        }
        // The collider's own object, then its body's object when that is another one.
        GameObject& own = self.gameObject();
        SendTo(own, e, self, other, trigger ? nullptr : &col);
        Rigidbody* rb = self.attachedRigidbody();
        // The comparison keeps a body on the collider's own object from hearing the event twice.
        if (rb && &rb->gameObject() != &own) SendTo(rb->gameObject(), e, self, other, trigger ? nullptr : &col);
    }
}

} // namespace eng::phys
