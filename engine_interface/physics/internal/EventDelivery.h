#pragma once
// Event delivery, one part of the PhysicsWorld (internal to the physics layer): the queue of
// contact and trigger events the ContactTracker found, handed one at a time to the components
// that listen for them, on the collider's object and on its body's object. Contact points are
// read from Bullet's manifolds only when a handler asks for them (Collision::contacts()); if a
// handler changes the Bullet world while events are still waiting, their points are copied
// out first (FreezePending).
#include <cstdint>
#include <span>
#include <vector>

#include "engine_interface/physics/PhysicsTypes.h"
#include "engine_interface/physics/internal/ContactTracker.h"

namespace eng {
class GameObject;
}

namespace eng::phys {

class EventDelivery;
struct Listeners;

// Where a Collision's points come from: one side of the event being delivered.
struct ContactSource {
    EventDelivery* delivery;
    size_t event; // index in the delivery's queue
    int side;     // 0: seen from the event's `a`, 1: from its `b`
    Collider* self;
    Collider* other;
    mutable bool filled = false;
};

class EventDelivery {
public:
    explicit EventDelivery(const ContactTracker& tracker) : m_tracker(tracker) {}

    std::vector<Event>& queue() { return m_events; }
    bool dispatching() const { return m_dispatching; }
    // Hands out every queued event (unless already inside a delivery), then empties the queue.
    void Deliver();
    // Copies the points of the events still to be delivered out of Bullet.
    void FreezePending();

    // The points and the impulse of the event a Collision describes (Collision::contacts()).
    std::span<const ContactPoint> SidePoints(const ContactSource& src);
    Vector3 SideImpulse(const ContactSource& src);

private:
    void DeliverOne(size_t index);
    void SendTo(GameObject& receiver, const Listeners& to, const Event& e, Collider& other,
                const Collision* col);
    void Expand(const Event& e, std::vector<FrozenPoint>& out) const;
    int PointCount(const Event& e) const;

    const ContactTracker& m_tracker;
    std::vector<Event> m_events;
    std::vector<FrozenPoint> m_frozen, m_expanded;
    std::vector<ContactPoint> m_sidePoints;
    const ContactSource* m_sideSource = nullptr; // whose points m_sidePoints holds
    bool m_dispatching = false;
    size_t m_delivering = 0;        // index of the event being delivered
    std::uint64_t m_deliveries = 0; // batches delivered so far
};

} // namespace eng::phys
