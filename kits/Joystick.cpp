#include "kits/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/ui/Ui.h"

namespace kits {

using namespace eng;

Vector2 Joystick::CenterOnScreen() const {
    return center * touchScale * eng::ui::ReferenceScale(referenceResolution);
}
float Joystick::RadiusOnScreen() const {
    return radius * touchScale * eng::ui::ReferenceScale(referenceResolution);
}

void Joystick::Awake() {
    Engine::Current().GetOrAddSystem<JoystickSystem>().sticks.push_back(this);
}

void Joystick::OnDisable() {
    if (Engine::HasCurrent()) Release(Engine::Current().input());
}

void Joystick::OnDestroy() {
    // The engine may already be gone at shutdown. While it exists, the stick must leave the list,
    // which holds plain pointers that AdvanceFrame would go on using.
    if (!Engine::HasCurrent()) return;
    Release(Engine::Current().input());
    if (auto* sys = Engine::Current().GetSystem<JoystickSystem>()) std::erase(sys->sticks, this);
}

void Joystick::Release(InputState& input) {
    // Only a stick that was held or deflected zeroes the axes, so disabling an idle one does not
    // overwrite a value set elsewhere.
    bool had = m_source != Source::None || m_value != Vector2(0.f);
    m_source = Source::None;
    m_fingerId = -1;
    m_value = Vector2(0.f);
    if (had) {
        input.SetVirtualAxis(horizontalAxis, 0.f);
        input.SetVirtualAxis(verticalAxis, 0.f);
    }
}

void Joystick::SetValue(InputState& input, Vector2 screen) {
    // The floor of one pixel avoids dividing by a zero radius.
    float r = std::max(1.f, RadiusOnScreen());
    Vector2 v = (screen - CenterOnScreen()) / r;
    float len = glm::length(v);
    // Past the rim only the direction counts: 165 pixels right of centre with a radius of 110 is
    // 1.5, cut to 1.
    if (len > 1.f) v /= len;
    if (len < deadZone) v = Vector2(0.f);
    m_value = v;
    input.SetVirtualAxis(horizontalAxis, v.x);
    input.SetVirtualAxis(verticalAxis, v.y);
}

void Joystick::Process(InputState& input) {
    // Wider than the stick's travel: 110 * 1.4 = 154 pixels at scale 1. It matters only for the
    // first press; a drag may leave the circle.
    float grab = RadiusOnScreen() * grabRadiusScale;
    auto inside = [&](Vector2 p) { return glm::length(p - CenterOnScreen()) <= grab; };

    if (m_source == Source::Touch) {
        for (const Touch& t : input.touches()) {
            // Other fingers are ignored, so a second touch cannot pull the stick away.
            if (t.fingerId != m_fingerId) continue;
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
                Release(input);
            } else {
                SetValue(input, t.position);
            }
            return;
        }
        Release(input); // the finger is gone without an end
        return;
    }
    if (m_source == Source::Mouse) {
        if (!input.GetMouseButton(0) || input.GetMouseButtonUp(0)) {
            Release(input);
        } else {
            SetValue(input, input.mousePosition());
        }
        return;
    }
    // Not held: a finger that begins on the stick takes it, else a mouse press does. A finger
    // also moves the pointer, so touches are looked at first.
    for (const Touch& t : input.touches())
        if (t.phase == TouchPhase::Began && inside(t.position)) {
            m_source = Source::Touch;
            m_fingerId = t.fingerId;
            SetValue(input, t.position);
            return;
        }
    if (input.touchCount() == 0 && input.GetMouseButtonDown(0) && inside(input.mousePosition())) {
        m_source = Source::Mouse;
        SetValue(input, input.mousePosition());
    }
}

void JoystickSystem::AdvanceFrame(float) {
    if (!Engine::HasCurrent()) return;
    InputState& input = Engine::Current().input();
    for (size_t i = 0; i < sticks.size(); ++i)
        if (sticks[i]->isActiveAndEnabled()) sticks[i]->Process(input);
}

} // namespace kits
