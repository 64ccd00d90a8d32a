#include "engine_interface/render/Camera.h"

#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "engine_interface/core/Engine.h"

namespace eng {

Camera* Camera::main() {
    // Called several times a frame by several components. The first live camera on an active
    // object tagged "MainCamera", remembered while no component is added, destroyed, enabled or
    // disabled (and while it still carries the tag).
    static struct {
        const Scene* scene = nullptr;
        Ref<Camera> camera;
        std::uint64_t components = 0, live = 0;
    } cached;
    const Scene& scene = CurrentScene();
    if (cached.scene == &scene && cached.components == detail::componentGeneration &&
        cached.live == detail::liveGeneration) {
        Camera* c = cached.camera.Get();
        if (!c || c->gameObject().tag == "MainCamera") return c;
    }
    Camera* found = nullptr;
    for (const auto& o : scene.objects()) {
        if (o->IsDestroyed() || !o->activeInHierarchy() || o->tag != "MainCamera") continue;
        if (Camera* c = o->GetComponent<Camera>(); c && c->isActiveAndEnabled()) {
            found = c;
            break;
        }
    }
    cached.scene = &scene;
    cached.camera = Ref<Camera>(found);
    cached.components = detail::componentGeneration;
    cached.live = detail::liveGeneration;
    return found;
}

const std::vector<Camera*>& Camera::allCameras() {
    // Remembered like the main camera: valid while no component is added, destroyed, enabled or
    // disabled and no object is switched on or off.
    static struct {
        const Scene* scene = nullptr;
        std::vector<Camera*> cameras;
        std::uint64_t components = 0, live = 0;
    } cached;
    const Scene& scene = CurrentScene();
    if (cached.scene == &scene && cached.components == detail::componentGeneration &&
        cached.live == detail::liveGeneration)
        return cached.cameras;
    cached.cameras.clear();
    for (const auto& o : scene.objects()) {
        if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->isActiveAndEnabled())
                cached.cameras.push_back(cam);
    }
    cached.scene = &scene;
    cached.components = detail::componentGeneration;
    cached.live = detail::liveGeneration;
    return cached.cameras;
}

bool Camera::AnyMaySee(const Bounds& worldBox) {
    for (const Camera* c : allCameras())
        if (c->ViewFrustum().MayContain(worldBox)) return true;
    return false;
}

Frustum Frustum::Of(const Matrix4& m) {
    // Rows of the matrix: a point is in view when -w <= x, y, z <= w in clip space.
    const Vector4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
        r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    return {{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2}};
}

bool Frustum::MayContain(const Bounds& b) const {
    for (const Vector4& p : planes) {
        const Vector3 n(p);
        // The box corner furthest along the plane's normal.
        const float reach =
            std::fabs(n.x) * b.extents.x + std::fabs(n.y) * b.extents.y + std::fabs(n.z) * b.extents.z;
        if (glm::dot(n, b.center) + p.w + reach < 0.f) return false;
    }
    return true;
}

Bounds TransformBounds(const Bounds& local, const Matrix4& m) {
    const Vector3 center(m * Vector4(local.center, 1.f));
    Vector3 extents(0.f);
    for (int c = 0; c < 3; ++c)
        extents += glm::abs(Vector3(m[c])) * local.extents[c];
    return {center, extents};
}

float Camera::aspect() const {
    float w = static_cast<float>(Screen::width()) * rect.z;
    float h = static_cast<float>(Screen::height()) * rect.w;
    // A window or rect without height gives 1 instead of a division by zero.
    return h > 0.f ? w / h : 1.f;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = transform();
    Vector3 local = glm::inverse(t.rotation()) * (world - t.position());
    float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    float z = local.z;
    // Keeps a point level with the camera from dividing by zero, without changing its side. Behind
    // the camera z is negative and x and y come out mirrored, so callers check the returned z,
    // which is the unclamped one.
    if (std::fabs(z) < 1e-6f) z = z < 0.f ? -1e-6f : 1e-6f;
    float x = local.x / (z * tanHalf * aspect());
    float y = local.y / (z * tanHalf);
    return {0.5f + x * 0.5f, 0.5f + y * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // With rect.x and rect.z both 0.5 on an 800 pixel wide screen, v.x = 0.5 lands at (0.5 + 0.25)
    // * 800 = 600.
    return {(rect.x + v.x * rect.z) * w, (rect.y + v.y * rect.w) * h, v.z};
}

Ray Camera::ViewportPointToRay(const Vector2& vp) const {
    const Transform& t = transform();
    float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // A point on the plane one unit ahead: the viewport centre (0.5, 0.5) gives (0, 0, 1),
    // straight forward.
    Vector3 local((vp.x * 2.f - 1.f) * tanHalf * aspect(), (vp.y * 2.f - 1.f) * tanHalf, 1.f);
    Vector3 dir = Normalized(t.rotation() * local);
    // The ray starts on the near plane, as the engine's usual screen rays do.
    return Ray{t.position() + dir * (nearClipPlane / Dot(dir, t.forward())), dir};
}

Ray Camera::ScreenPointToRay(const Vector2& s) const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    Vector2 vp((s.x / w - rect.x) / rect.z, (s.y / h - rect.y) / rect.w);
    return ViewportPointToRay(vp);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    Vector2 vp((s.x / w - rect.x) / rect.z, (s.y / h - rect.y) / rect.w);
    const Transform& t = transform();
    float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // The view widens in proportion to depth, so x and y scale with s.z. A depth of 0 gives the
    // camera's own position.
    Vector3 local((vp.x * 2.f - 1.f) * tanHalf * aspect() * s.z, (vp.y * 2.f - 1.f) * tanHalf * s.z, s.z);
    return t.position() + t.rotation() * local;
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // Camera space: x right, y up, looking down -z. Our forward is +z, so flip it.
    glm::mat3 r = glm::mat3_cast(glm::inverse(t.rotation()));
    Matrix4 m(1.f);
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            m[c][row] = r[c][row] * (row == 2 ? -1.f : 1.f);
    Vector3 p = t.position();
    // Moves the camera to the origin. Its z is negated below like the rotation's third row: an
    // unrotated camera at z = -10 puts the world origin at view z = -10, in front of it.
    Vector3 tp = -(r * p);
    m[3] = Vector4(tp.x, tp.y, -tp.z, 1.f);
    return m;
}

Matrix4 Camera::ProjectionMatrix() const {
    return glm::perspective(fieldOfView * kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

} // namespace eng
