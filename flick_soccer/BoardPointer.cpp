/*
 * Update is the driver: it reads the first finger or mouse button 0, sends the pointer's screen
 * position through BoardPoint to get a spot on the board, and keeps the nearest playerController
 * in m_held. Later frames forward to that unit until the pointer lets go, so m_held is the one
 * state that separates searching from dragging.
 */
#include "flick_soccer/BoardPointer.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/ui/Ui.h"
#include "flick_soccer/playerController.h"
#include "kits/FlickBoard.h"

namespace flick {

eng::Vector2 BoardPointer::ScreenPosition() {
    const eng::InputState& in = eng::Engine::Current().input();
    if (in.touchCount() > 0) return in.GetTouch(0).position;
    return in.mousePosition();
}

bool BoardPointer::BoardPoint(const eng::Vector2& screen, eng::Vector3& out) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return false;
    const eng::Ray r = cam->ScreenPointToRay(screen);
    // A ray almost parallel to the board would divide by nearly zero in the next step.
    if (std::abs(r.direction.z) < 1e-6f) return false;
    // Solves origin.z + t * direction.z = kPieceDepth. With the plane 10 further along z and
    // direction.z at 0.5, t is 20.
    const float t = (kits::board::kPieceDepth - r.origin.z) / r.direction.z;
    out = r.GetPoint(t);
    return true;
}

void BoardPointer::Update() {
    const eng::InputState& in = eng::Engine::Current().input();
    const bool touching = in.touchCount() > 0;
    const bool began = touching ? in.GetTouch(0).phase == eng::TouchPhase::Began : in.GetMouseButtonDown(0);
    const bool held = touching ? (in.GetTouch(0).phase != eng::TouchPhase::Ended &&
                                  in.GetTouch(0).phase != eng::TouchPhase::Canceled)
                               : in.GetMouseButton(0);
    if (!m_held && began) {
        const eng::Vector2 screen = ScreenPosition();
        if (eng::ui::HitTest(gameObject().scene(), screen)) return; // a button, not the board
        eng::Vector3 p;
        if (!BoardPoint(screen, p)) return;
        playerController* best = nullptr;
        // Starting at pickRadius rejects units further away without a separate test.
        float bestDistance = pickRadius;
        for (playerController* unit : eng::FindObjectsOfType<playerController>()) {
            const eng::Vector3 c = unit->transform().position();
            const float d = eng::Distance(eng::Vector2(c.x, c.y), eng::Vector2(p.x, p.y));
            if (d <= bestDistance) {
                best = unit;
                bestDistance = d;
            }
        }
        m_held.Reset(best);
        return; // the drag steps begin on the next frame, once the helper has followed
    }
    if (!m_held) return;
    if (held) {
        m_held->OnMouseDrag();
    } else {
        playerController* unit = m_held.Get();
        // Cleared before the release call, so held() is already null while OnMouseUp runs.
        m_held.Reset();
        unit->OnMouseUp();
    }
}

} // namespace flick
