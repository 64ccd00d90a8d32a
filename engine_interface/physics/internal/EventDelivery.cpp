// Event delivery (see EventDelivery.h).
#include "engine_interface/physics/internal/EventDelivery.h"

#include <algorithm>
#include <bit>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/physics/internal/PhysicsWorld.h"

namespace eng::phys {
namespace {

// Hands queued physics events to the components that hook them, one at a time and in queue order.
// Deliver walks the queue by index; DeliverOne works out the receivers on both sides and passes
// the event on through SendTo. A collision handler gets a Collision without points, only a pointer
// to a ContactSource, which SidePoints and SideImpulse follow back to the queue entry to expand it
// on demand. Expand reads the tracker until FreezePending marks the entry frozen, and m_frozen
// after that.
Vector3 PreVelocityOf(const ColliderImpl& c) {
    return c.body ? c.body->preVelocity : Vector3(0.f);
}
Rigidbody* BodyOf(ColliderImpl& c) {
    return c.placed ? c.rigidbody : c.owner->attachedRigidbody();
}

} // namespace

// A frozen event's first and count index m_frozen; before that they are the tracker's range, so
// the flag has to be tested before either is used.
void EventDelivery::Expand(const Event& e, std::vector<FrozenPoint>& out) const {
    if (e.frozen) {
        for (std::uint32_t k = e.first; k < e.first + e.count; ++k)
            out.push_back(m_frozen[k]);
        return;
    }
    m_tracker.Expand(e, out);
}

int EventDelivery::PointCount(const Event& e) const {
    if (e.kind != EventKind::Enter && e.kind != EventKind::Stay) return 0;
    if (e.frozen) return static_cast<int>(e.count);
    return m_tracker.PointCount(e);
}

// Starts at m_delivering, not behind it, since a handler of the current event may still ask for
// its points after the world has changed. Each event's points go to the end of m_frozen, so
// earlier ranges stay valid: with 5 points stored and 2 more expanded, the event gets first 5 and
// count 2.
void EventDelivery::FreezePending() {
    for (size_t i = m_delivering; i < m_events.size(); ++i) {
        Event& e = m_events[i];
        if (e.frozen || (e.kind != EventKind::Enter && e.kind != EventKind::Stay)) continue;
        std::uint32_t first = static_cast<std::uint32_t>(m_frozen.size());
        Expand(e, m_frozen);
        e.first = first;
        e.count = static_cast<std::uint32_t>(m_frozen.size()) - first;
        e.frozen = true;
    }
}

void EventDelivery::Deliver() {
    if (m_dispatching || m_events.empty()) return;
    struct Guard {
        EventDelivery& w;
        // Runs on every way out of the delivery loop, an exception from a handler included, so
        // m_dispatching cannot stay set and block later batches.
        ~Guard() {
            w.m_events.clear();
            w.m_frozen.clear();
            w.m_dispatching = false;
            w.m_delivering = 0;
            w.m_sideSource = nullptr;
        }
    } guard{*this};
    m_dispatching = true;
    ++m_deliveries;
    // Handlers may disable colliders, which appends their exits here; walk by index.
    for (size_t i = 0; i < m_events.size(); ++i) {
        m_delivering = i; // a freeze copies out this event and the ones after it
        DeliverOne(i);
    }
}

// Rebuilds the lists only when the object, its component count or its last component differs from
// the recorded ones. For each hook kind it keeps the positions of up to four listeners; a fifth,
// or one at position 255 or later, turns the count into kMany, and SendTo then walks all
// components.
bool Listeners::Refresh(const GameObject& o, int kind, std::uint64_t batch) {
    checked = batch;
    const auto& comps = o.components();
    const Component* last = comps.empty() ? nullptr : comps.back().get();
    if (object != &o || size != comps.size() || back != last) {
        object = &o;
        size = static_cast<std::uint32_t>(comps.size());
        back = last;
        count[0] = count[1] = 0;
        for (size_t i = 0; i < comps.size(); ++i)
            for (int k = 0; k < 2; ++k) {
                if (!(comps[i]->HookMask() & (k == 0 ? kHookCollision : kHookTrigger)) || count[k] == kMany)
                    continue;
                if (count[k] < 4 && i < 255)
                    index[k][count[k]++] = static_cast<std::uint8_t>(i);
                else
                    count[k] = kMany;
            }
    }
    return count[kind] > 0;
}

void EventDelivery::SendTo(GameObject& receiver, const Listeners& to, const Event& e, Collider& other,
                           const Collision* col) {
    // An object being deactivated or destroyed hears nothing more, even from components whose
    // own turn to be switched off has not come yet.
    if (!receiver.activeInHierarchy() || receiver.IsDestroyed()) return;
    // DeliverOne passes a null col for trigger events only, so the collision cases below can
    // dereference it.
    int kind = col ? 0 : 1;
    auto call = [&](Component* c) {
        if (!c->isActiveAndEnabled()) return;
        switch (e.kind) {
        case EventKind::TriggerEnter:
            c->OnTriggerEnter(other);
            break;
        case EventKind::TriggerStay:
            c->OnTriggerStay(other);
            break;
        case EventKind::TriggerExit:
            c->OnTriggerExit(other);
            break;
        case EventKind::Enter:
            c->OnCollisionEnter(*col);
            break;
        case EventKind::Stay:
            c->OnCollisionStay(*col);
            break;
        case EventKind::Exit:
            c->OnCollisionExit(*col);
            break;
        }
    };
    auto& comps = receiver.components();
    if (to.count[kind] != Listeners::kMany) {
        // The list was taken this batch; components added since sit after these positions.
        for (int i = 0; i < to.count[kind]; ++i)
            call(comps[to.index[kind][i]].get());
        return;
    }
    std::uint32_t bit = col ? kHookCollision : kHookTrigger;
    for (size_t i = 0; i < comps.size(); ++i) // by index: handlers may add components
        if (comps[i]->HookMask() & bit) call(comps[i].get());
}

std::span<const ContactPoint> EventDelivery::SidePoints(const ContactSource& src) {
    if (!src.filled) {
        // Events are delivered one at a time, so one buffer serves whichever side asks.
        m_expanded.clear();
        Expand(m_events[src.event], m_expanded);
        // Stored normals point towards a, so b's side gets them reversed: (0, 1, 0) becomes (0,
        // -1, 0).
        float sign = src.side == 0 ? 1.f : -1.f;
        m_sidePoints.resize(m_expanded.size());
        for (size_t k = 0; k < m_expanded.size(); ++k) { // field by field: no temporaries to copy
            ContactPoint& cp = m_sidePoints[k];
            const FrozenPoint& p = m_expanded[k];
            cp.point = p.point;
            cp.normal = p.normal * sign;
            cp.separation = p.separation;
            cp.thisCollider = src.self;
            cp.otherCollider = src.other;
        }
        m_sideSource = &src;
        src.filled = true;
    } else if (m_sideSource != &src) {
        // The buffer was refilled for another source since; clearing the flag sends the call
        // through the branch above, so it recurses once.
        src.filled = false;
        return SidePoints(src);
    }
    return std::span<const ContactPoint>(m_sidePoints.data(), m_sidePoints.size());
}

// Sums normal times impulse over the points and flips the sum for b's side: normals of (0, 1, 0)
// with impulses 2 and 3 give (0, 5, 0) to a and (0, -5, 0) to b. It leaves m_sidePoints alone, so
// a span from SidePoints survives the call.
Vector3 EventDelivery::SideImpulse(const ContactSource& src) {
    m_expanded.clear();
    Expand(m_events[src.event], m_expanded);
    Vector3 impulse(0.f);
    for (const FrozenPoint& p : m_expanded)
        impulse += p.normal * p.impulse;
    return src.side == 0 ? impulse : -impulse;
}

void EventDelivery::DeliverOne(size_t index) {
    // Read the event by index each time: handlers may append exits to the list.
    const EventKind kindOfEvent = m_events[index].kind;
    // Copied out as plain pointers, since a reference into the queue would dangle once an appended
    // exit makes the vector grow.
    ColliderImpl* const ends[2] = {m_events[index].a, m_events[index].b};
    bool trigger = kindOfEvent == EventKind::TriggerEnter || kindOfEvent == EventKind::TriggerStay ||
                   kindOfEvent == EventKind::TriggerExit;
    int kind = trigger ? 1 : 0;
    // Each side: the collider's own object, then its body's object when that is another one.
    GameObject* receivers[2][2];
    Rigidbody* bodies[2];
    bool any[2];
    for (int side = 0; side < 2; ++side) {
        ColliderImpl& ci = *ends[side];
        GameObject& own = *ci.gameObject;
        bodies[side] = BodyOf(ci);
        GameObject* body = nullptr;
        if (bodies[side]) body = ci.placed ? ci.bodyObject : &bodies[side]->gameObject();
        // A collider on the body's own object would otherwise be told twice.
        if (body == &own) body = nullptr;
        // NOLINTNEXTLINE(clang-analyzer-core.NonNullParamChecker): a registered collider has its object
        receivers[side][0] = ci.ownListeners.For(own, kind, m_deliveries) ? &own : nullptr;
        receivers[side][1] = body && ci.bodyListeners.For(*body, kind, m_deliveries) ? body : nullptr;
        any[side] = receivers[side][0] || receivers[side][1];
    }
    if (!any[0] && !any[1]) return;
    Event e = m_events[index];
    if (trigger) {
        for (int side = 0; side < 2; ++side) {
            ColliderImpl& ci = *ends[side];
            Collider& other = *ends[1 - side]->owner;
            if (receivers[side][0]) SendTo(*receivers[side][0], ci.ownListeners, e, other, nullptr);
            if (receivers[side][1]) SendTo(*receivers[side][1], ci.bodyListeners, e, other, nullptr);
        }
        return;
    }
    // Velocity of a relative to b, a collider without a body counting as still: a at (3, 0, 0)
    // against a wall gives a's handlers (3, 0, 0) and b's (-3, 0, 0).
    Vector3 rel = PreVelocityOf(*ends[0]) - PreVelocityOf(*ends[1]);
    int points = PointCount(e);
    for (int side = 0; side < 2; ++side) {
        if (!any[side]) continue;
        ColliderImpl& ci = *ends[side];
        ColliderImpl& oi = *ends[1 - side];
        Collider& self = *ci.owner;
        Collider& other = *oi.owner;
        // Lives on the stack for this side only, so the Collision's points can be asked for only
        // while its handlers run.
        ContactSource src{this, index, side, &self, &other};
        Collision col;
        col.collider = &other;
        col.thisCollider = &self;
        col.rigidbody = bodies[1 - side];
        col.gameObject = oi.gameObject;
        GameObject* otherBody =
            col.rigidbody ? (oi.placed ? oi.bodyObject : &col.rigidbody->gameObject()) : nullptr;
        col.transform = otherBody ? &otherBody->transform() : &oi.gameObject->transform();
        col.relativeVelocity = side == 0 ? rel : -rel;
        col.m_source = &src;
        col.m_count = points;
        if (receivers[side][0]) SendTo(*receivers[side][0], ci.ownListeners, e, other, &col);
        if (receivers[side][1]) SendTo(*receivers[side][1], ci.bodyListeners, e, other, &col);
    }
    m_sideSource = nullptr;
}

} // namespace eng::phys
