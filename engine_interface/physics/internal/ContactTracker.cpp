// Contact tracking (see ContactTracker.h). Nothing here hooks into Bullet's global callbacks,
// which fire in the middle of a step: everything is read from the world once the step is done.
#include "engine_interface/physics/internal/ContactTracker.h"

#include <algorithm>
#include <bit>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/physics/internal/PhysicsWorld.h"

namespace eng::phys {
namespace {

// Orders pairs by first key, then second: (3, 9) comes before (4, 1), and (3, 2) before (3, 9).
// The arguments are one whole pair followed by the other. Sorting the trigger pairs and merging
// them in DiffAndQueue must both use this order.
bool KeyLess(std::uint64_t a0, std::uint64_t b0, std::uint64_t a1, std::uint64_t b1) {
    return a0 != a1 ? a0 < a1 : b0 < b1;
}

// Which children of `other` overlap the trigger (distance <= 0).
struct OverlapTest : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* other = nullptr;
    int children[8] = {};
    int count = 0;
    bool any = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper*, int, int index1) override {
        if (cp.getDistance() > 0.f) return 0.f;
        // Bullet may hand over the two objects in either order, so the wrapper's object decides
        // which index belongs to `other`.
        int idx = w0->getCollisionObject() == other ? index0 : index1;
        for (int i = 0; i < count; ++i)
            if (children[i] == idx) return 0.f;
        // Several contact points can name the same child; the loop above keeps each index once,
        // and at most eight different ones are stored.
        if (count < 8) children[count++] = idx;
        any = true;
        return 0.f;
    }
};

// Which children of `other` a trigger overlaps or touches: a yes/no test per convex child, the
// contact-point routine only for what is not convex (planes and triangle meshes).
struct Overlaps {
    int children[8] = {};
    int count = 0;
};
Overlaps Overlapping(btDiscreteDynamicsWorld& bt, const btCollisionObject& trigger,
                     const btCollisionObject& other) {
    Overlaps out;
    const btCollisionShape* ts = trigger.getCollisionShape();
    const btCollisionShape* os = other.getCollisionShape();
    const btTransform& tt = trigger.getWorldTransform();
    const btTransform& ot = other.getWorldTransform();
    if (ts->isConvex() && os->isConvex()) {
        // Neither shape has children here, so index 0 stands for the whole of `other` when the
        // caller resolves it to a collider.
        if (ConvexOverlap(*static_cast<const btConvexShape*>(ts), tt, *static_cast<const btConvexShape*>(os),
                          ot))
            out.children[out.count++] = 0;
        return out;
    }
    if (ts->isConvex() && os->isCompound()) {
        const auto& compound = *static_cast<const btCompoundShape*>(os);
        const auto& convex = *static_cast<const btConvexShape*>(ts);
        btVector3 tlo, thi;
        ts->getAabb(tt, tlo, thi);
        // One child that is not convex sends the whole compound to the contact routine below,
        // because ConvexOverlap is only given convex shapes.
        bool allConvex = true;
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            allConvex &= compound.getChildShape(i)->isConvex();
        if (allConvex) {
            for (int i = 0; i < compound.getNumChildShapes() && out.count < 8; ++i) {
                btTransform ct = ot * compound.getChildTransform(i);
                const btCollisionShape* child = compound.getChildShape(i);
                btVector3 lo, hi;
                child->getAabb(ct, lo, hi);
                // A cheap box test first: a child whose bounds miss the trigger's cannot overlap
                // it, so the exact test is spared.
                if (!TestAabbAgainstAabb2(lo, hi, tlo, thi)) continue;
                if (ConvexOverlap(convex, tt, *static_cast<const btConvexShape*>(child), ct))
                    out.children[out.count++] = i;
            }
            return out;
        }
    }
    OverlapTest test;
    test.other = &other;
    // The casts are needed because Bullet's pair test takes non-const pointers.
    bt.contactPairTest(const_cast<btCollisionObject*>(&trigger), const_cast<btCollisionObject*>(&other),
                       test);
    std::copy(test.children, test.children + test.count, out.children);
    out.count = test.count;
    return out;
}

} // namespace

void ContactTracker::CollectTriggers(const PhysicsWorld& world, btDiscreteDynamicsWorld& bt,
                                     std::span<ColliderImpl* const> triggers) {
    m_triggerPairs.clear();
    if (triggers.empty()) return;
    // Triggers follow their objects, whose bodies have just been written back. A trigger on no
    // body that did not move this step is still: it can only pair with what has a body.
    m_still.clear();
    m_asking.clear();
    for (ColliderImpl* t : triggers) {
        const Transform& tr = t->owner->transform();
        Vector3 p = tr.position();
        Quaternion q = tr.rotation();
        const bool moved = p != t->lastPos || q != t->lastRot;
        (moved || t->body ? m_asking : m_still).push_back(t);
        if (!moved) continue;
        if (!t->body) m_fixedStamp = ~std::uint64_t{0}; // a volume on no body moved: sort again
        t->object->setWorldTransform(world.ColliderWorldTransform(*t));
        bt.updateSingleAabb(t->object.get());
        t->lastPos = p;
        t->lastRot = q;
    }
    // Bullet computed the moving bodies' bounds before it moved them.
    bt.updateAabbs();

    // Tests trigger `t` against the collision object `obj`, whose bounds meet t's.
    auto consider = [&](ColliderImpl* t, const btCollisionObject* obj) {
        if (obj == t->object.get()) return;
        const Entry* e = PhysicsWorld::EntryOf(obj);
        if (!e) return;
        RigidbodyImpl* otherBody = e->body;
        bool otherFlat;
        if (e->kind == Entry::Kind::Body) {
            if (e->body->members.empty()) return;
            otherFlat = e->body->owner->Is2D();
        } else {
            // A pair of triggers is tested once, by the older one.
            if (e->kind == Entry::Kind::Trigger && e->collider->serial < t->serial) return;
            otherFlat = e->collider->is2D;
        }
        if (otherBody && otherBody == t->body) return; // a body's own colliders
        if (!otherBody && !t->body) return;            // two static things report nothing
        if (otherFlat != t->is2D) return;
        Overlaps test = Overlapping(bt, *t->object, *obj);
        for (int i = 0; i < test.count; ++i) {
            ColliderImpl* oc = world.ResolveImpl(obj, test.children[i]);
            if (!oc || !oc->owner->isActiveAndEnabled()) continue;
            bool tFirst = t->serial < oc->serial;
            m_triggerPairs.push_back(Pair{tFirst ? t->serial : oc->serial, tFirst ? oc->serial : t->serial,
                                          tFirst ? t : oc, tFirst ? oc : t});
        }
    };

    // What has a body, then (for the triggers on bodies) everything else, as sorted boxes: each
    // trigger meets what its bounds touch by a sweep instead of a walk of the broad phase.
    m_movers.boxes.clear();
    m_movers.wide.clear();
    for (RigidbodyImpl* b : world.Bodies())
        if (b->inWorld && b->body) m_movers.Add(b->body.get());
    for (ColliderImpl* t : triggers)
        if (t->body) m_movers.Add(t->object.get());
    m_movers.Sort();
    bool onBodies = false;
    for (ColliderImpl* t : m_asking)
        onBodies = onBodies || t->body;
    if (onBodies && m_fixedStamp != world.FixedStamp()) {
        m_fixedStamp = world.FixedStamp();
        m_fixed.boxes.clear();
        m_fixed.wide.clear();
        for (ColliderImpl* c : world.Statics())
            m_fixed.Add(c->object.get());
        for (ColliderImpl* t : triggers)
            if (!t->body) m_fixed.Add(t->object.get());
        m_fixed.Sort();
    }
    for (ColliderImpl* t : m_asking) {
        if (!t->owner->isActiveAndEnabled()) continue;
        btVector3 lo, hi;
        t->object->getCollisionShape()->getAabb(t->object->getWorldTransform(), lo, hi);
        auto meet = [&](const btCollisionObject* obj) { consider(t, obj); };
        m_movers.Meet(lo, hi, meet);
        // Two things on no body report nothing: only a trigger on a body meets the rest.
        if (t->body) m_fixed.Meet(lo, hi, meet);
    }

    // The still triggers (most of a scene's volumes) meet only what has a body.
    for (ColliderImpl* t : m_still) {
        if (!t->owner->isActiveAndEnabled()) continue;
        btVector3 lo, hi;
        t->object->getCollisionShape()->getAabb(t->object->getWorldTransform(), lo, hi);
        m_movers.Meet(lo, hi, [&](const btCollisionObject* obj) { consider(t, obj); });
    }
    Finish();
}

void ContactTracker::Boxes::Add(const btCollisionObject* obj) {
    if (const btBroadphaseProxy* proxy = obj->getBroadphaseHandle())
        boxes.push_back({proxy->m_aabbMin, proxy->m_aabbMax, obj});
}

void ContactTracker::Boxes::Sort() {
    // The wide ones would make every sweep start from the first box.
    for (size_t i = 0; i < boxes.size();) {
        if (boxes[i].hi.x() - boxes[i].lo.x() > kWide) {
            wide.push_back(boxes[i]);
            boxes[i] = boxes.back();
            boxes.pop_back();
        } else {
            ++i;
        }
    }
    std::sort(boxes.begin(), boxes.end(), [](const Mover& a, const Mover& b) { return a.lo.x() < b.lo.x(); });
    widest = 0;
    for (const Mover& m : boxes)
        widest = std::max(widest, m.hi.x() - m.lo.x());
}

template <class F> void ContactTracker::Boxes::Meet(const btVector3& lo, const btVector3& hi, F&& f) const {
    for (const Mover& m : wide)
        if (TestAabbAgainstAabb2(lo, hi, m.lo, m.hi)) f(m.object);
    auto it = std::lower_bound(boxes.begin(), boxes.end(), lo.x() - widest,
                               [](const Mover& m, btScalar x) { return m.lo.x() < x; });
    for (; it != boxes.end() && it->lo.x() <= hi.x(); ++it)
        if (TestAabbAgainstAabb2(lo, hi, it->lo, it->hi)) f(it->object);
}

void ContactTracker::Finish() {
    std::sort(m_triggerPairs.begin(), m_triggerPairs.end(),
              [](const Pair& x, const Pair& y) { return KeyLess(x.ka, x.kb, y.ka, y.kb); });
    m_triggerPairs.erase(
        std::unique(m_triggerPairs.begin(), m_triggerPairs.end(),
                    [](const Pair& x, const Pair& y) { return x.ka == y.ka && x.kb == y.kb; }),
        m_triggerPairs.end());
}

// Stores one reference with the lower serial first and remembers in `flip` whether the sides were
// exchanged. For serials 9 and 4 it stores ka = 4, kb = 9, a = c1, b = c0 and flip = true. Expand
// needs the flag to turn the normal, and the merge in CollectContacts needs it to recover the
// manifold's own order.
void ContactTracker::AddRef(ColliderImpl* c0, std::uint64_t s0, ColliderImpl* c1, std::uint64_t s1,
                            const btPersistentManifold* m, std::uint8_t mask) {
    bool flip = s0 > s1;
    ContactRef& r = m_refs.emplace_back();
    r.ka = flip ? s1 : s0;
    r.kb = flip ? s0 : s1;
    r.a = flip ? c1 : c0;
    r.b = flip ? c0 : c1;
    r.manifold = m;
    r.swept = 0;
    r.mask = mask;
    r.flip = flip;
}

// Gathers this step's touching pairs from the manifolds and the swept hits, then lets SortRefs
// group them into m_contacts. The references keep pointers to the manifolds and indices into
// m_swept, so both must stay unchanged until the events' points have been read with Expand.
void ContactTracker::CollectContacts(btDispatcher& dispatcher) {
    // (The entries' `alive` flags were refreshed as the step began; no game code ran since.)
    m_refs.clear();
    m_contacts.clear();
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        int n = m.getNumContacts();
        // A manifold keeps only points closer than Bullet's contact breaking distance (2 cm):
        // a manifold with points is a touching pair.
        if (n == 0) continue;
        // One bit per contact point: three points give (1 << 3) - 1 = 7, bits 0 to 2. A Bullet
        // manifold holds at most four points, so eight bits are enough.
        std::uint8_t touching = static_cast<std::uint8_t>((1u << n) - 1u);
        const Entry* e0 = PhysicsWorld::EntryOf(m.getBody0());
        const Entry* e1 = PhysicsWorld::EntryOf(m.getBody1());
        if (!e0 || !e1) continue;
        if (e0->single && e1->single) { // the common case, read from the two entries alone
            if (e0->alive && e1->alive) AddRef(e0->single, e0->serial, e1->single, e1->serial, &m, touching);
            continue;
        }
        // Only a compound body can bring more than one collider to a manifold; otherwise the first
        // point that resolves settles the pair for all points.
        bool several = (e0->kind == Entry::Kind::Body && e0->body->compound) ||
                       (e1->kind == Entry::Kind::Body && e1->body->compound);
        // Usually one collider pair per manifold; a body of several colliders can have a few.
        std::uint32_t firstRef = static_cast<std::uint32_t>(m_refs.size());
        // For compounds, points are grouped by collider pair: if points 0 and 2 belong to one pair
        // and point 1 to another, two references result, with masks 5 and 2.
        for (int k = 0; k < n; ++k) {
            if (!(touching & (1u << k))) continue;
            const btManifoldPoint& p = m.getContactPoint(k);
            ColliderImpl* c0 = PhysicsWorld::ResolveImpl(m.getBody0(), p.m_index0);
            ColliderImpl* c1 = PhysicsWorld::ResolveImpl(m.getBody1(), p.m_index1);
            if (!c0 || !c1) continue;
            bool live = c0->owner->isActiveAndEnabled() && c1->owner->isActiveAndEnabled();
            if (!several) { // one pair: every touching point belongs to it
                if (live) AddRef(c0, c0->serial, c1, c1->serial, &m, touching);
                break;
            }
            bool merged = false;
            // The search starts at this manifold's first reference. A mask numbers the points of
            // one manifold, so a reference made for another manifold must not be merged even when
            // the colliders are the same.
            for (std::uint32_t r = firstRef; r < m_refs.size(); ++r) {
                ContactRef& ref = m_refs[r];
                // Undoes the serial ordering, giving back the collider on body 0's side and then
                // the one on body 1's side, to compare with c0 and c1.
                if ((ref.flip ? ref.b : ref.a) == c0 && (ref.flip ? ref.a : ref.b) == c1) {
                    ref.mask |= static_cast<std::uint8_t>(1u << k);
                    merged = true;
                    break;
                }
            }
            if (!merged && live)
                AddRef(c0, c0->serial, c1, c1->serial, &m, static_cast<std::uint8_t>(1u << k));
        }
    }
    // Swept hits have no manifold, so they get a null pointer and an empty mask, and Expand reads
    // their single point from m_swept. The mover takes the place of body 0.
    for (std::uint32_t i = 0; i < m_swept.size(); ++i) {
        const SweptHit& h = m_swept[i];
        if (!h.mover->isActiveAndEnabled() || !h.other->isActiveAndEnabled()) continue;
        AddRef(h.mover->impl(), h.mover->impl()->serial, h.other->impl(), h.other->impl()->serial, nullptr,
               0);
        // AddRef resets `swept` to 0, so the index has to be written after the call.
        m_refs.back().swept = i;
    }
    if (m_refs.empty()) return;
    SortRefs();
}

// For references 0 to 3 with keys (5, 9), (2, 7), (5, 6), (2, 7), m_sorted becomes 1, 3, 2, 0. The
// grouping then gives (2, 7) with first 0 and count 2, (5, 6) with first 2 and count 1, and (5, 9)
// with first 3 and count 1.
void ContactTracker::SortRefs() {
    // Sort the pairs by serials (collection order on a tie): m_sorted lists the references in
    // that order.
    // Bucket the references by the pair's older collider (whose serial is the first key), sort
    // the few buckets by serial, and each bucket's few references by the second key: cheaper
    // than sorting them all, since most colliders touch only a handful of others.
    size_t n = m_refs.size();
    // A new stamp makes every bucket head left from an earlier pass stale at once, so the
    // colliders need no reset; a head is initialised when its collider is first met below.
    ++m_bucketStamp;
    m_bucketOwners.clear();
    m_bucketNext.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        ColliderImpl* a = m_refs[i].a;
        if (a->bucketStamp != m_bucketStamp) {
            a->bucketStamp = m_bucketStamp;
            // All bits set marks the end of a bucket's list; the walk further down stops on it.
            a->bucketHead = ~0u;
            m_bucketOwners.push_back(a);
        }
        m_bucketNext[i] = a->bucketHead; // a reversed list; put back in order below
        a->bucketHead = i;
    }
    std::sort(m_bucketOwners.begin(), m_bucketOwners.end(),
              [](const ColliderImpl* x, const ColliderImpl* y) { return x->serial < y->serial; });
    m_sorted.clear();
    for (ColliderImpl* a : m_bucketOwners) {
        size_t begin = m_sorted.size();
        for (std::uint32_t i = a->bucketHead; i != ~0u; i = m_bucketNext[i])
            m_sorted.push_back(i);
        // Insertion sort by (second serial, collection order): buckets are small.
        for (size_t k = begin + 1; k < m_sorted.size(); ++k) {
            std::uint32_t v = m_sorted[k];
            size_t j = k;
            while (j > begin && (m_refs[m_sorted[j - 1]].kb > m_refs[v].kb ||
                                 (m_refs[m_sorted[j - 1]].kb == m_refs[v].kb && m_sorted[j - 1] > v))) {
                m_sorted[j] = m_sorted[j - 1];
                --j;
            }
            m_sorted[j] = v;
        }
    }
    // Equal pairs are now neighbours, so comparing with the last group is enough. `first` is a
    // position in m_sorted, not in m_refs, and `count` is the number of references, not of points.
    for (std::uint32_t i = 0; i < n; ++i) {
        const ContactRef& r = m_refs[m_sorted[i]];
        if (m_contacts.empty() || m_contacts.back().ka != r.ka || m_contacts.back().kb != r.kb)
            m_contacts.push_back(Pair{r.ka, r.kb, r.a, r.b, i, 0});
        m_contacts.back().count += 1;
    }
}

// Walks last step's and this step's sorted lists side by side. With (1, 2), (3, 4) before and (1,
// 2), (2, 5) now, it emits stay for (1, 2), enter for (2, 5) and exit for (3, 4). Call it once per
// step after both collections: the swap leaves older pairs in the current lists, so a second call
// would compare against those.
void ContactTracker::DiffAndQueue(std::vector<Event>& events) {
    auto diff = [&](std::vector<Pair>& prev, std::vector<Pair>& cur, EventKind enter, EventKind stay,
                    EventKind exit) {
        size_t i = 0, j = 0;
        auto emit = [&](EventKind kind, const Pair& p, bool withPoints) {
            Event& e = events.emplace_back();
            e.kind = kind;
            e.a = p.a;
            e.b = p.b;
            // An exit comes from the previous list, whose `first` indexed that step's m_sorted.
            // That range means nothing now, so exits carry no points.
            e.first = withPoints ? p.first : 0;
            e.count = withPoints ? p.count : 0;
            e.frozen = false;
        };
        while (i < prev.size() && j < cur.size()) {
            const Pair& p = prev[i];
            const Pair& c = cur[j];
            if (p.ka == c.ka && p.kb == c.kb) {
                emit(stay, c, true);
                ++i;
                ++j;
            } else if (KeyLess(p.ka, p.kb, c.ka, c.kb)) {
                emit(exit, p, false);
                ++i;
            } else {
                emit(enter, c, true);
                ++j;
            }
        }
        for (; i < prev.size(); ++i)
            emit(exit, prev[i], false);
        for (; j < cur.size(); ++j)
            emit(enter, cur[j], true);
        // Swapping avoids a copy and keeps both buffers' storage; the older pairs left in `cur`
        // are cleared by the next collection.
        prev.swap(cur); // `prev` now holds this step's pairs
    };
    // Trigger events are queued ahead of contact events, and within each group they follow serial
    // order.
    diff(m_prevTriggers, m_triggerPairs, EventKind::TriggerEnter, EventKind::TriggerStay,
         EventKind::TriggerExit);
    diff(m_prevContacts, m_contacts, EventKind::Enter, EventKind::Stay, EventKind::Exit);
}

// Queues an exit for each remembered pair that involves this collider, then forgets the pair.
// Without the erase the next DiffAndQueue could report the same exit again; a pair that is
// collected again later counts as a new enter.
void ContactTracker::QueueExitsOf(const ColliderImpl* c, std::vector<Event>& events) {
    auto take = [&](std::vector<Pair>& pairs, EventKind exit) {
        for (const Pair& p : pairs)
            if (p.a == c || p.b == c) events.push_back(Event{exit, p.a, p.b});
        std::erase_if(pairs, [&](const Pair& p) { return p.a == c || p.b == c; });
    };
    take(m_prevTriggers, EventKind::TriggerExit);
    take(m_prevContacts, EventKind::Exit);
}

// Appends the contact points of an event to `out`, reading the references and manifolds of the
// step that queued it, so it must run before the next collection. Exits have a count of zero and
// add nothing.
void ContactTracker::Expand(const Event& e, std::vector<FrozenPoint>& out) const {
    for (std::uint32_t r = e.first; r < e.first + e.count; ++r) {
        const ContactRef& ref = m_refs[m_sorted[r]];
        // Negated when AddRef exchanged the sides, so for manifold points the normal points at the
        // event's collider `a`, whichever body Bullet listed first.
        float sign = ref.flip ? -1.f : 1.f;
        if (!ref.manifold) {
            const SweptHit& h = m_swept[ref.swept];
            out.push_back(FrozenPoint{h.point, h.normal * sign, 0.f, h.impulse});
            continue;
        }
        for (int k = 0; k < ref.manifold->getNumContacts(); ++k) {
            // Skips points that belong to another collider pair of the same manifold, as happens
            // with compound bodies.
            if (!(ref.mask & (1u << k))) continue;
            const btManifoldPoint& p = ref.manifold->getContactPoint(k);
            Vector3 n = FromBt(p.m_normalWorldOnB) * sign; // Bullet's normal points at body 0
            FrozenPoint& f = out.emplace_back();
            // Bullet keeps one point on each surface; the reported point is halfway between them,
            // whether they are apart or overlapping.
            f.point = 0.5f * (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB()));
            f.normal = n;
            f.separation = p.getDistance();
            f.impulse = p.m_appliedImpulse;
        }
    }
}

// Counts the points Expand would append, without building them. A mask of 5 counts as two points;
// a swept hit has an empty mask and is counted as one.
int ContactTracker::PointCount(const Event& e) const {
    int n = 0;
    for (std::uint32_t r = e.first; r < e.first + e.count; ++r) {
        const ContactRef& ref = m_refs[m_sorted[r]];
        n += ref.manifold ? std::popcount(static_cast<unsigned>(ref.mask)) : 1;
    }
    return n;
}

} // namespace eng::phys
