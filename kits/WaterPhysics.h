#pragma once
// The water-waves kit's physics helpers: the centroid of a set of points, the normal of the
// plane fitted through them, and a push that drives a body towards a target velocity.
#include <span>

#include "engine_interface/core/Math.h"

namespace eng {
class Rigidbody;
}

namespace kits {

// Average of the points; the zero vector for none.
eng::Vector3 Centroid(std::span<const eng::Vector3> points);

// Unit normal of the plane fitted through the points by least squares (from their covariance
// about the centroid, solving along the axis whose 2x2 determinant is largest). It always points
// upwards (y >= 0). Two points or fewer, or points that fix no plane (all on one line or one
// spot), give straight up.
eng::Vector3 SurfaceNormal(std::span<const eng::Vector3> points);

// Pushes `body` towards the velocity `target` with strength `strength`, as a continuous force
// at the next physics step. Nothing happens for a zero strength or a zero target. The target is
// lengthened by 0.2 x the body's drag (so drag does not keep it short of the speed), the
// strength is held within +-mass / physics step (never more than reaching the target in one
// step), and the part of the body's velocity already along the target is taken off it.
void PushToVelocity(eng::Rigidbody& body, eng::Vector3 target, float strength);

} // namespace kits
