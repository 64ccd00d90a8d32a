#include "freeplay/UprightLayout.h"

#include "engine_interface/input/Input.h"
#include "engine_interface/ui/Ui.h"
#include "kits/Joystick.h"

namespace freeplay {

UprightLayout::UprightLayout() {
    SetProcessMode(eng::ProcessMode::Always); // a phone turned during a pause
}

void UprightLayout::Add(eng::RectTransform& rect, eng::Vector2 anchor, eng::Vector2 pos, eng::Vector2 size) {
    moves.push_back({eng::Ref<eng::RectTransform>(&rect), anchor, pos, size, rect.anchorMin,
                     rect.anchoredPosition, rect.sizeDelta});
}

void UprightLayout::Update() {
    const bool upright = eng::Screen::height() > eng::Screen::width();
    if (upright == m_upright) return;
    m_upright = upright;
    for (auto& c : canvases)
        if (c) c->referenceResolution = upright ? kUprightReference : kWideReference;
    for (auto& s : sticks)
        if (s) s->referenceResolution = upright ? kUprightReference : kWideReference;
    for (auto& m : moves) {
        if (!m.rect) continue;
        m.rect->anchorMin = m.rect->anchorMax = upright ? m.anchor : m.wideAnchor;
        m.rect->anchoredPosition = upright ? m.pos : m.widePos;
        m.rect->sizeDelta = upright ? m.size : m.wideSize;
    }
}

} // namespace freeplay
