#pragma once
// Perspective cameras and the conversions between world and screen (pixels, origin
// bottom-left; a screen point's z is the distance along the camera's forward axis), and what a
// camera may see: work that only feeds the picture (a rebuilt mesh) can be skipped for a box no
// camera sees.
#include <array>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/render/Mesh.h"

namespace eng {

struct Ray {
    Vector3 origin{0.f};
    Vector3 direction{0.f, 0.f, 1.f}; // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The six planes of a view (from a projection times view matrix, GL clip conventions), each
// (normal, distance) with the normal pointing into the view.
struct Frustum {
    std::array<Vector4, 6> planes{};

    static Frustum Of(const Matrix4& viewProjection);
    // False only when the box lies wholly outside one plane: a box beyond a corner of the view
    // may still pass, a box in view always does.
    bool MayContain(const Bounds& worldBox) const;
};

// The world box around a box of an object's own space moved by its local-to-world matrix.
Bounds TransformBounds(const Bounds& local, const Matrix4& localToWorld);

class Camera : public Component {
public:
    float fieldOfView = 60.f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    float depth = 0.f; // drawing order among enabled cameras
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    Vector4 rect{0.f, 0.f, 1.f, 1.f}; // viewport x, y, w, h in 0..1

    // The first enabled camera on an object tagged "MainCamera".
    static Camera* main();
    // Every enabled camera on an active object of the current scene, in scene order.
    static const std::vector<Camera*>& allCameras();
    // Whether some enabled camera may see the world box (false when there is none).
    static bool AnyMaySee(const Bounds& worldBox);

    float aspect() const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ViewportPointToRay(const Vector2& viewport) const;

    // Matrices for drawing (GL conventions: the view looks down -Z).
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;
    Frustum ViewFrustum() const { return Frustum::Of(ProjectionMatrix() * ViewMatrix()); }
};

} // namespace eng
