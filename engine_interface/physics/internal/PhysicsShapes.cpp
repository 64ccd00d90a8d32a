// Bullet shapes for the collider descriptions, sized by the object's scale.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/physics/ColliderShapes.h"
#include "engine_interface/physics/internal/PhysicsGuard.h"
#include "engine_interface/physics/internal/PhysicsWorld.h"

namespace eng::phys {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDefaultMargin = 0.04f; // Bullet's usual collision margin, metres
constexpr float kHullMargin = 0.004f;   // hulls grow by their margin, so keep it small

float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

// NaN and infinity fail as well as zero and negatives, so one call covers every bad size.
bool Positive(float v) {
    return std::isfinite(v) && v > 0.f;
}

// Boxes and cylinders keep their margin inside their extents; it must stay below the
// smallest half size or the shape turns inside out.
void FitMargin(btConvexInternalShape& s, float minHalf) {
    // A smallest half size of 0.5 would allow 0.1 and is capped at 0.04; one of 0.05 gives 0.01.
    s.setMargin(std::min(kDefaultMargin, 0.2f * minHalf));
}

// `cylinder` is the length of the straight part between the two cap centres, not the total height.
// Axes are 0 for X and 2 for Z; anything else gives Y.
std::unique_ptr<btCollisionShape> Capsule(int axis, float radius, float cylinder) {
    switch (axis) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default:
        return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

std::unique_ptr<btConvexInternalShape> Cylinder(int axis, const btVector3& half) {
    switch (axis) {
    case 0:
        return std::make_unique<btCylinderShapeX>(half);
    case 2:
        return std::make_unique<btCylinderShapeZ>(half);
    default:
        return std::make_unique<btCylinderShape>(half);
    }
}

// Indices are not looked at here, since a convex mesh needs only vertices; the triangle loop in
// BuildShape checks them.
bool MeshUsable(const CollisionMesh* mesh) {
    return mesh && !mesh->vertices.empty();
}

} // namespace

// Rebuilds the Bullet shape, volume and minExtent from the collider's description and scale. Old
// results are cleared first, so a refused collider ends with a null shape and a false return,
// never with a stale shape. The dirty flag is cleared even on refusal, so it does not by itself
// cause another attempt.
bool BuildShape(ColliderImpl& c) {
    // The shape goes before the triangles because a mesh shape points into them without owning
    // them.
    c.shape.reset();
    c.triangles.reset();
    c.volume = 0.f;
    c.minExtent = 0.f;
    c.shapeDirty = false;
    const Collider& col = *c.owner;
    ColliderShape d = col.Shape();
    c.kind = d.kind;
    // Dropping the sign keeps a negative scale from producing a negative size.
    Vector3 s = glm::abs(col.transform().lossyScale());
    if (!Finite(s) || !Finite(col.center()))
        return Refuse("a collider with a non-finite scale or center", &col);

    switch (d.kind) {
    case ColliderShape::Kind::Box: {
        // Bullet takes half sizes: a size of 2 at scale 3 gives a half size of 3. minExtent is
        // likewise a half size.
        Vector3 half = 0.5f * d.size * s;
        if (!Positive(half.x) || !Positive(half.y) || !Positive(half.z))
            return Refuse("a box collider of zero or invalid size", &col);
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        float minHalf = std::min({half.x, half.y, half.z});
        FitMargin(*box, minHalf);
        c.volume = 8.f * half.x * half.y * half.z;
        c.minExtent = minHalf;
        c.shape = std::move(box);
        break;
    }
    case ColliderShape::Kind::Sphere: {
        // A sphere cannot be stretched, so the largest scale axis wins: radius 0.5 at scale (1, 2,
        // 3) becomes 1.5.
        float r = d.radius * std::max({s.x, s.y, s.z});
        if (!Positive(r)) return Refuse("a sphere collider of zero or invalid radius", &col);
        c.shape = std::make_unique<btSphereShape>(r);
        c.volume = 4.f / 3.f * kPi * r * r * r;
        c.minExtent = r;
        break;
    }
    case ColliderShape::Kind::Capsule:
    case ColliderShape::Kind::Cylinder: {
        int axis = std::clamp(d.direction, 0, 2);
        // The radius follows the larger of the two scales perpendicular to the axis, the height
        // only the scale along it.
        float across = axis == 0 ? MaxAbs(s.y, s.z) : axis == 1 ? MaxAbs(s.x, s.z) : MaxAbs(s.x, s.y);
        float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
        float r = d.radius * across;
        float h = (d.kind == ColliderShape::Kind::Capsule ? d.height : d.size[axis]) * along;
        // Zero height passes here because a capsule can shrink to a sphere; the cylinder branch
        // refuses it separately.
        if (!Positive(r) || !std::isfinite(h) || h < 0.f)
            return Refuse("a capsule or cylinder collider of zero or invalid size", &col);
        if (d.kind == ColliderShape::Kind::Capsule) {
            // Height 2 with radius 0.5 leaves a straight part of 1. Height 0.6 with the same
            // radius would give a negative length, so it becomes 0, a plain sphere.
            float cylinder = std::max(0.f, h - 2.f * r);
            c.shape = Capsule(axis, r, cylinder);
            c.volume = kPi * r * r * cylinder + 4.f / 3.f * kPi * r * r * r;
        } else {
            if (!Positive(h)) return Refuse("a cylinder collider of zero height", &col);
            // All three half sizes start as the radius, then the one along the axis is replaced by
            // half the height.
            btVector3 half(r, r, r);
            half[axis] = 0.5f * h;
            auto cyl = Cylinder(axis, half);
            FitMargin(*cyl, std::min(r, 0.5f * h));
            c.shape = std::move(cyl);
            c.volume = kPi * r * r * h;
        }
        c.minExtent = std::min(r, 0.5f * std::max(h, 2.f * r));
        break;
    }
    case ColliderShape::Kind::Plane:
        // The plane is endless and ignores scale, and its volume and minExtent stay 0. Its local
        // +Y normal is what PlaneOf relies on in casts.
        c.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.f);
        break;
    case ColliderShape::Kind::Mesh:
    case ColliderShape::Kind::ConvexMesh: {
        if (!MeshUsable(d.mesh)) return Refuse("a mesh collider without vertices", &col);
        const CollisionMesh& m = *d.mesh;
        for (const Vector3& v : m.vertices)
            if (!Finite(v)) return Refuse("a mesh collider with non-finite vertices", &col);
        // The bounds start inside out, so the first vertex sets both corners.
        Vector3 lo(1e30f), hi(-1e30f);
        for (const Vector3& v : m.vertices) {
            lo = glm::min(lo, v * s);
            hi = glm::max(hi, v * s);
        }
        Vector3 ext = hi - lo;
        if (d.kind == ColliderShape::Kind::ConvexMesh) {
            auto hull = std::make_unique<btConvexHullShape>();
            // Passing false puts off the bounds update, which would otherwise run for every point;
            // the recalcLocalAabb call after the loop does it once.
            for (const Vector3& v : m.vertices)
                hull->addPoint(ToBt(v * s), false);
            hull->recalcLocalAabb();
            hull->setMargin(kHullMargin);
            c.shape = std::move(hull);
            // The volume is that of the bounding box, an upper estimate for the hull. The 1 mm
            // floor keeps flat meshes above zero: extents of 2, 2 and 0 give 0.004.
            c.volume = std::max(ext.x, 1e-3f) * std::max(ext.y, 1e-3f) * std::max(ext.z, 1e-3f);
            c.minExtent = 0.5f * std::max(1e-3f, std::min({ext.x, ext.y, ext.z}));
            break;
        }
        auto tris = std::make_unique<btTriangleMesh>();
        size_t n = m.vertices.size();
        size_t bad = 0;
        // Leftover indices that do not fill a triangle are ignored: 7 indices give two triangles.
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            std::uint32_t a = m.indices[i], b = m.indices[i + 1], cc = m.indices[i + 2];
            if (a >= n || b >= n || cc >= n) {
                ++bad;
                continue;
            }
            tris->addTriangle(ToBt(m.vertices[a] * s), ToBt(m.vertices[b] * s), ToBt(m.vertices[cc] * s),
                              false);
        }
        // The result is not returned, so where assertions are off the remaining triangles still
        // form a shape.
        if (bad > 0) Refuse(std::to_string(bad) + " mesh triangles with indices past the vertex list", &col);
        if (tris->getNumTriangles() == 0) return Refuse("a mesh collider without triangles", &col);
        // The mesh shape keeps only a pointer to the triangle data, so c.triangles must hold it
        // for as long as the shape lives. Moving the unique_ptr leaves the data's address
        // unchanged.
        c.shape = std::make_unique<btBvhTriangleMeshShape>(tris.get(), true);
        c.triangles = std::move(tris);
        break;
    }
    }
    return c.shape != nullptr;
}

// Signed distance between the surfaces, margins included. GJK measures separated shapes and the
// EPA solver supplies the depth of penetrating ones, as a negative value. If neither gives a
// result, 1e30 makes callers treat the shapes as far apart.
float ConvexDistance(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                     const btTransform& tb) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(&a, &b, &simplex, &epa);
    btGjkPairDetector::ClosestPointInput in;
    in.m_transformA = ta;
    in.m_transformB = tb;
    btPointCollector out;
    gjk.getClosestPoints(in, out, nullptr);
    return out.m_hasResult ? out.m_distance : 1e30f;
}

namespace {
// A sphere or a capsule as its core segment (both ends the same point for a sphere) and radius.
struct Round {
    btVector3 ends[2];
    btScalar radius;
};
std::optional<Round> RoundOf(const btConvexShape& shape, const btTransform& t) {
    switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
        return Round{{t.getOrigin(), t.getOrigin()}, static_cast<const btSphereShape&>(shape).getRadius()};
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        const btVector3 axis = t.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
        return Round{{t.getOrigin() + axis, t.getOrigin() - axis}, capsule.getRadius()};
    }
    default:
        return std::nullopt;
    }
}

// Squared distance between the segments p0-p1 and q0-q1 (closest points by clamped parameters).
btScalar SegmentDistance2(const btVector3& p0, const btVector3& p1, const btVector3& q0,
                          const btVector3& q1) {
    const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    btScalar s = 0, t = 0;
    if (a <= SIMD_EPSILON && e <= SIMD_EPSILON) return r.length2();
    if (a <= SIMD_EPSILON) {
        t = btClamped(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= SIMD_EPSILON) {
            s = btClamped(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2), denom = a * e - b * b;
            s = denom > SIMD_EPSILON ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = btClamped(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = btClamped((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return (p0 + d1 * s - (q0 + d2 * t)).length2();
}

// Two boxes: apart by a centimetre along one of their six face normals, or one wholly inside the
// other (shrunk by the centimetre and the rounding of its edges). Edge-on cases are left to GJK.
std::optional<bool> PlainBoxes(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                               const btTransform& tb, btScalar plain) {
    const btVector3 ha = static_cast<const btBoxShape&>(a).getHalfExtentsWithMargin();
    const btVector3 hb = static_cast<const btBoxShape&>(b).getHalfExtentsWithMargin();
    const btMatrix3x3& ra = ta.getBasis();
    const btMatrix3x3& rb = tb.getBasis();
    const btVector3 d = tb.getOrigin() - ta.getOrigin();
    // b in a's frame: its centre and |rotation|.
    const btMatrix3x3 r = ra.transposeTimes(rb);
    const btVector3 c = ra.transpose() * d;
    btMatrix3x3 absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            absR[i][j] = std::fabs(r[i][j]);
    for (int i = 0; i < 3; ++i) {
        const btScalar reachB = hb.x() * absR[i][0] + hb.y() * absR[i][1] + hb.z() * absR[i][2];
        if (std::fabs(c[i]) > ha[i] + reachB + plain) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar reachA = ha.x() * absR[0][j] + ha.y() * absR[1][j] + ha.z() * absR[2][j];
        const btScalar along = std::fabs(c.x() * r[0][j] + c.y() * r[1][j] + c.z() * r[2][j]);
        if (along > hb[j] + reachA + plain) return false;
    }
    // One inside the other: the inner box's reach along the outer's axes within the outer, shrunk.
    auto inside = [](const btVector3& centre, const btMatrix3x3& absRot, const btVector3& inner,
                     const btVector3& outer, btScalar shrink) {
        for (int i = 0; i < 3; ++i) {
            const btScalar reach =
                inner.x() * absRot[i][0] + inner.y() * absRot[i][1] + inner.z() * absRot[i][2];
            if (std::fabs(centre[i]) + reach > outer[i] - shrink) return false;
        }
        return true;
    };
    if (inside(c, absR, hb, ha, plain + a.getMargin())) return true;
    btMatrix3x3 absRt;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            absRt[i][j] = absR[j][i];
    if (inside(rb.transpose() * -d, absRt, ha, hb, plain + b.getMargin())) return true;
    return std::nullopt;
}

// Pairs of boxes, spheres and capsules where the answer is plain: a round shape's core segment
// well inside a box, or both its ends well beyond one of the box's faces; two round shapes well
// apart or well into each other. "Well" is a centimetre, far beyond GJK's error, so these answers
// are the ones GJK gives; anything nearer the boundary is left to GJK.
std::optional<bool> PlainOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                                 const btTransform& tb) {
    constexpr btScalar kPlain = 0.01f;
    const bool boxA = a.getShapeType() == BOX_SHAPE_PROXYTYPE, boxB = b.getShapeType() == BOX_SHAPE_PROXYTYPE;
    if (boxA && boxB) return PlainBoxes(a, ta, b, tb, kPlain);
    const std::optional<Round> roundB = RoundOf(b, tb);
    if (!boxA && !boxB) {
        const std::optional<Round> roundA = RoundOf(a, ta);
        if (!roundA || !roundB) return std::nullopt;
        const btScalar d2 =
            SegmentDistance2(roundA->ends[0], roundA->ends[1], roundB->ends[0], roundB->ends[1]);
        const btScalar reach = roundA->radius + roundB->radius;
        if (d2 > (reach + kPlain) * (reach + kPlain)) return false;
        if (reach > kPlain && d2 < (reach - kPlain) * (reach - kPlain)) return true;
        return std::nullopt;
    }
    const btConvexShape& box = boxA ? a : b;
    const btTransform& tbox = boxA ? ta : tb;
    const std::optional<Round> round = boxA ? roundB : RoundOf(a, ta);
    if (!round) return std::nullopt;
    const btVector3 extent = static_cast<const btBoxShape&>(box).getHalfExtentsWithMargin();
    const btVector3 ends[2] = {tbox.invXform(round->ends[0]), tbox.invXform(round->ends[1])};
    for (int i = 0; i < 3; ++i) {
        const btScalar apart = extent[i] + round->radius + kPlain;
        if ((ends[0][i] > apart && ends[1][i] > apart) || (ends[0][i] < -apart && ends[1][i] < -apart))
            return false;
    }
    // The core segment passing through the box (shrunk by the margin of doubt): the round shape is
    // in by at least its radius, less what the box's rounded edges (its collision margin) take off.
    if (round->radius <= kPlain + box.getMargin()) return std::nullopt;
    const btVector3 along = ends[1] - ends[0];
    btScalar from = 0, to = 1;
    for (int i = 0; i < 3; ++i) {
        const btScalar e = extent[i] - kPlain;
        if (e <= 0) return std::nullopt;
        if (std::fabs(along[i]) < SIMD_EPSILON) {
            if (std::fabs(ends[0][i]) > e) return std::nullopt;
            continue;
        }
        btScalar t0 = (-e - ends[0][i]) / along[i], t1 = (e - ends[0][i]) / along[i];
        if (t0 > t1) std::swap(t0, t1);
        from = std::max(from, t0);
        to = std::min(to, t1);
        if (from > to) return std::nullopt;
    }
    return true;
}
} // namespace

bool ConvexOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                   const btTransform& tb) {
    if (std::optional<bool> plain = PlainOverlap(a, ta, b, tb)) return *plain;
    // GJK alone, on the shapes' cores (a sphere's core is its centre, a box's is the box shrunk
    // by its margin): cores that overlap are a yes without asking for a depth; apart, the
    // margins say how far the surfaces are.
    btGjkEpaSolver2::sResults r;
    if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, tb.getOrigin() - ta.getOrigin(), r))
        return r.distance - a.getMargin() - b.getMargin() < -kTouchingDistance;
    if (r.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    return ConvexDistance(a, ta, b, tb) < -kTouchingDistance; // GJK gave up: the full test decides
}

} // namespace eng::phys
