/*
 * Tests the ball against the goal box while it touches the trigger and passes a goal on to the
 * flow.
 */
#include "kits/FlickGoal.h"

#include <cmath>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/physics/Collider.h"
#include "kits/FlickGameController.h"

namespace kits {

// With a halfSize.x of 1 and radius 0.45, the centre may be at most 0.55 away in x; depth is
// ignored.
bool FlickGoal::Holds(const eng::Vector3& p, float radius) const {
    const eng::Vector3 c = transform().position();
    return std::fabs(p.x - c.x) + radius <= halfSize.x && std::fabs(p.y - c.y) + radius <= halfSize.y;
}

void FlickGoal::OnTriggerStay(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Ball")) return;
    if (auto* trigger = GetComponent<eng::Collider>(); trigger && !trigger->enabled()) return;
    if (!Holds(other.transform().position(), ballRadius)) return;
    if (FlickGameController* flow = FlickGameController::Find()) flow->BallInGoal(againstFirstSide);
}

} // namespace kits
