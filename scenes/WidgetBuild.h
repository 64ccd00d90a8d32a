#pragma once
// Interface building blocks shared by the scene builders: a rectangle placed on its parent,
// a plain coloured panel and a text label, neither of which catches the pointer.
#include <string>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/ui/Ui.h"

namespace scenes::widgets {

// A rectangle placed by `pivot` at `pos` from `anchor` of the parent (reference pixels).
inline eng::RectTransform& Place(eng::GameObject& o, eng::Vector2 anchor, eng::Vector2 pivot,
                                 eng::Vector2 pos, eng::Vector2 size) {
    return o.Add<eng::RectTransform>().Anchor(anchor).Pivot(pivot).Pos(pos).Size(size);
}

inline eng::Image& PlainImage(eng::GameObject& parent, const std::string& name, eng::Vector2 anchor,
                              eng::Vector2 pivot, eng::Vector2 pos, eng::Vector2 size, eng::Color color) {
    eng::GameObject& o = parent.Child(name);
    Place(o, anchor, pivot, pos, size);
    auto& image = o.Add<eng::Image>();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

inline eng::Text& PlainText(eng::GameObject& parent, const std::string& name, const std::string& text,
                            eng::Vector2 anchor, eng::Vector2 pivot, eng::Vector2 pos, eng::Vector2 size,
                            int fontSize, eng::Color color, eng::TextAnchor alignment) {
    eng::GameObject& o = parent.Child(name);
    Place(o, anchor, pivot, pos, size);
    auto& t = o.Add<eng::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = alignment;
    t.raycastTarget = false;
    return t;
}

} // namespace scenes::widgets
