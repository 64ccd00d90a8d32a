#pragma once
// Moves interface widgets to a second place when the screen is taller than wide (a phone held
// upright), and back when it is wide again.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/ui/Ui.h"
#include "kits/Joystick.h"

namespace scenes {

class PortraitLayout : public eng::Component {
public:
    struct Move {
        eng::Ref<eng::RectTransform> rect;
        eng::Vector2 anchor, pos; // the upright place
        eng::Vector2 wideAnchor{0.f}, widePos{0.f};
        float scale = 1.f; // upright size against the wide one (thumb controls grow on a phone)
        eng::Vector2 wideSize{0.f};
    };
    std::vector<Move> moves;
    eng::Ref<kits::Joystick> stick; // moved and shrunk upright too
    eng::Vector2 stickCenter{120.f, 150.f};
    float stickRadius = 80.f;

    void Add(eng::RectTransform& r, eng::Vector2 anchor, eng::Vector2 pos, float scale = 1.f) {
        moves.push_back({eng::Ref<eng::RectTransform>(&r), anchor, pos, r.anchorMin, r.anchoredPosition,
                         scale, r.sizeDelta});
    }

    void Update() override {
        const bool upright = eng::Screen::height() > eng::Screen::width();
        if (upright == m_upright) return;
        m_upright = upright;
        for (auto& m : moves) {
            if (!m.rect) continue;
            m.rect->anchorMin = m.rect->anchorMax = upright ? m.anchor : m.wideAnchor;
            m.rect->anchoredPosition = upright ? m.pos : m.widePos;
            m.rect->sizeDelta = upright ? m.wideSize * m.scale : m.wideSize;
        }
        if (stick) {
            if (!m_stickSaved) {
                m_wideCenter = stick->center;
                m_wideRadius = stick->radius;
                m_stickSaved = true;
            }
            stick->center = upright ? stickCenter : m_wideCenter;
            stick->radius = upright ? stickRadius : m_wideRadius;
        }
    }

private:
    bool m_upright = false;
    bool m_stickSaved = false;
    eng::Vector2 m_wideCenter{0.f};
    float m_wideRadius = 0.f;
};

} // namespace scenes
