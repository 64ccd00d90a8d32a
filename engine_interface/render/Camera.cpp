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

float Camera::aspect() const {
    float w = static_cast<float>(Screen::width()) * rect.z;
    float h = static_cast<float>(Screen::height()) * rect.w;
    return h > 0.f ? w / h : 1.f;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = transform();
    Vector3 local = glm::inverse(t.rotation()) * (world - t.position());
    float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    float z = local.z;
    if (std::fabs(z) < 1e-6f) z = z < 0.f ? -1e-6f : 1e-6f;
    float x = local.x / (z * tanHalf * aspect());
    float y = local.y / (z * tanHalf);
    return {0.5f + x * 0.5f, 0.5f + y * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {(rect.x + v.x * rect.z) * w, (rect.y + v.y * rect.w) * h, v.z};
}

Ray Camera::ViewportPointToRay(const Vector2& vp) const {
    const Transform& t = transform();
    float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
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
    Vector3 tp = -(r * p);
    m[3] = Vector4(tp.x, tp.y, -tp.z, 1.f);
    return m;
}

Matrix4 Camera::ProjectionMatrix() const {
    return glm::perspective(fieldOfView * kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

} // namespace eng
