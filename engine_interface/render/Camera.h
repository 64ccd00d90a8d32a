#pragma once
// Perspective cameras and the conversions between world and screen (pixels, origin
// bottom-left; a screen point's z is the distance along the camera's forward axis).
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"

namespace eng {

struct Ray {
    Vector3 origin{0.f};
    Vector3 direction{0.f, 0.f, 1.f}; // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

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

    float aspect() const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ViewportPointToRay(const Vector2& viewport) const;

    // Matrices for drawing (GL conventions: the view looks down -Z).
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;
};

} // namespace eng
