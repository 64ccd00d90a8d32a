#include "soccer_frontend/ReadablePlay.h"

#include <algorithm>
#include <cmath>

#include "engine_interface/core/Transform.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/render/Renderer.h"

namespace soccer_frontend {

float BallLook::DrawScale(float diameter, float depth, float fieldOfViewDegrees, float screenHeight) {
    if (depth <= 0.f || screenHeight <= 0.f || diameter <= 0.f) return 1.f;
    const float tanHalf = std::tan(fieldOfViewDegrees * 0.5f * eng::kDeg2Rad);
    const float pixelsPerMetre = screenHeight / (2.f * depth * tanHalf);
    const float wanted = kMinBallPixels * screenHeight / 720.f;
    return std::max(1.f, wanted / (diameter * pixelsPerMetre));
}

void BallLook::LateUpdate() {
    eng::Camera* cam = eng::Camera::main();
    const eng::Vector3 at = transform().position();
    float scale = 1.f;
    if (cam) {
        const float depth = eng::Dot(at - cam->transform().position(), cam->transform().forward());
        scale = DrawScale(diameter, depth, cam->fieldOfView, static_cast<float>(eng::Screen::height()));
    }
    if (look) look->transform().SetLocalScale(eng::Vector3(diameter * scale));
    if (shadow) {
        // Darker and smaller as the ball rises, gone three metres up.
        const float lift = std::clamp((at.y - groundHeight) / 3.f, 0.f, 1.f);
        shadow->SetActive(lift < 1.f);
        shadow->transform().SetPosition({at.x, groundHeight + 0.02f, at.z});
        const float across = diameter * scale * (1.1f - 0.5f * lift);
        shadow->transform().SetLocalScale({across, 0.005f, across});
    }
}

bool EdgePointer::PointerAt(eng::Vector3 screen, eng::Vector2 size, float margin, eng::Vector2& at) {
    const eng::Vector2 centre = size * 0.5f;
    eng::Vector2 d{screen.x - centre.x, screen.y - centre.y};
    const bool behind = screen.z <= 0.f;
    if (behind) d = d * -1.f; // projected through the camera: the other way
    const bool inside = !behind && screen.x >= margin && screen.x <= size.x - margin && screen.y >= margin &&
                        screen.y <= size.y - margin;
    if (inside) return false;
    if (std::fabs(d.x) < 1e-4f && std::fabs(d.y) < 1e-4f) d = {0.f, -1.f};
    const float halfW = std::max(1.f, centre.x - margin), halfH = std::max(1.f, centre.y - margin);
    const float k =
        std::min(halfW / std::max(std::fabs(d.x), 1e-4f), halfH / std::max(std::fabs(d.y), 1e-4f));
    at = centre + d * k;
    return true;
}

bool EdgePointer::AboveCover(eng::Vector2 screen, const std::vector<eng::Rect>& covers, float lift,
                             eng::Vector2& at, float screenHeight) {
    bool moved = false;
    // A place clear of one control can lie under the next (the clock under the score strip).
    for (size_t pass = 0; pass <= covers.size(); ++pass) {
        const eng::Rect* under = nullptr;
        for (const eng::Rect& r : covers)
            if (r.Contains(screen)) under = &r;
        if (!under) break;
        const bool top = screenHeight > 0.f && under->center().y > screenHeight * 0.5f;
        screen = {screen.x, top ? under->min.y - lift : under->min.y + under->size.y + lift};
        at = screen;
        moved = true;
    }
    return moved;
}

void EdgePointer::LateUpdate() {
    if (!pointer) return;
    eng::GameObject& shown = pointer->gameObject();
    eng::Camera* cam = eng::Camera::main();
    eng::Vector2 at;
    const float factor = canvas ? canvas->ScaleFactor() : 1.f;
    const eng::Vector2 size{static_cast<float>(eng::Screen::width()),
                            static_cast<float>(eng::Screen::height())};
    bool show = false;
    if (target && target->activeInHierarchy() && cam) {
        const eng::Vector3 screen = cam->WorldToScreenPoint(target->transform().position());
        show = PointerAt(screen, size, marginPixels * factor, at);
        std::vector<eng::Rect> rects;
        for (const auto& c : covers)
            if (c && c->gameObject().activeInHierarchy()) rects.push_back(c->ScreenRect());
        if (stick && stick->visible && stick->isActiveAndEnabled()) {
            const float r = stick->RadiusOnScreen();
            rects.push_back({stick->CenterOnScreen() - eng::Vector2(r), eng::Vector2(2.f * r)});
        }
        if (!rects.empty()) {
            // Neither the target nor the pointer at the edge may sit under a control.
            const eng::Vector2 under = show ? at : eng::Vector2{screen.x, screen.y};
            if (AboveCover(under, rects, 30.f * factor, at, size.y)) show = true;
        }
    }
    if (shown.activeSelf() != show) shown.SetActive(show);
    if (show) pointer->anchoredPosition = (at - size * 0.5f) / std::max(factor, 1e-4f);
}

float OnTheBanks::Rise(const eng::Vector3& at) const {
    const float beyond =
        std::max({std::fabs(at.x) - footX, at.z - footNorth, footSouth - at.z, 0.f}); // 45 degrees: 1 to 1
    return std::min(beyond, top);
}

void OnTheBanks::Start() {
    for (eng::Transform* child : transform().children()) {
        eng::GameObject& o = child->gameObject();
        if (!o.GetComponent<eng::MeshRenderer>() && !o.GetComponent<eng::TextMesh>()) continue;
        m_drawn.emplace_back(o);
        m_baseHeights.push_back(child->localPosition().y);
    }
}

void OnTheBanks::LateUpdate() {
    const float rise = Rise(transform().position());
    for (size_t i = 0; i < m_drawn.size(); ++i) {
        if (!m_drawn[i]) continue;
        eng::Transform& t = m_drawn[i]->transform();
        eng::Vector3 local = t.localPosition();
        if (local.y == m_baseHeights[i] + rise) continue;
        local.y = m_baseHeights[i] + rise;
        t.SetLocalPosition(local);
    }
}

} // namespace soccer_frontend
