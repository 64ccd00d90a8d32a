#pragma once
// Moves interface widgets to a second place when the screen is taller than wide (a phone held
// upright), and back when it is wide again.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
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
        // A line of text upright: its own box (it wraps inside) and type size.
        eng::Ref<eng::Text> text;
        eng::Vector2 uprightSize{0.f};
        int uprightFont = 0, wideFont = 0;
    };
    std::vector<Move> moves;
    eng::Ref<kits::Joystick> stick; // moved and shrunk upright too
    eng::Vector2 stickCenter{120.f, 150.f};
    float stickRadius = 80.f;

    void Add(eng::RectTransform& r, eng::Vector2 anchor, eng::Vector2 pos, float scale = 1.f) {
        Move m;
        m.rect = eng::Ref<eng::RectTransform>(&r);
        m.anchor = anchor;
        m.pos = pos;
        m.wideAnchor = r.anchorMin;
        m.widePos = r.anchoredPosition;
        m.scale = scale;
        m.wideSize = r.sizeDelta;
        moves.push_back(m);
    }

    // Text held upright: a 1280-wide screen's lines shrink to a third, so they get their own
    // type size (in reference pixels) and box.
    void AddText(eng::Text& t, eng::Vector2 anchor, eng::Vector2 pos, eng::Vector2 size, int fontSize) {
        auto* r = t.gameObject().GetComponent<eng::RectTransform>();
        if (!r) return;
        Add(*r, anchor, pos);
        moves.back().text = eng::Ref<eng::Text>(&t);
        moves.back().uprightSize = size;
        moves.back().uprightFont = fontSize;
        moves.back().wideFont = t.fontSize;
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
            if (m.text) {
                if (upright) m.rect->sizeDelta = m.uprightSize;
                m.text->fontSize = upright ? m.uprightFont : m.wideFont;
            }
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
