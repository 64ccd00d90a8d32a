#pragma once
// Interface pieces the mini-game boards are drawn with: placed rectangles, plain panels, labels
// and buttons, none but the buttons catching the pointer.
#include <string>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/ui/Ui.h"

namespace minigames::widgets {

inline constexpr eng::Color kButton{0.16f, 0.42f, 0.78f, 1.f};
inline constexpr eng::Color kButtonDim{0.24f, 0.28f, 0.36f, 1.f};

// A rectangle placed by `pivot` at `pos` from `anchor` of the parent (reference pixels).
inline eng::RectTransform& Place(eng::GameObject& o, eng::Vector2 anchor, eng::Vector2 pivot,
                                 eng::Vector2 pos, eng::Vector2 size) {
    return o.Add<eng::RectTransform>().Anchor(anchor).Pivot(pivot).Pos(pos).Size(size);
}

// A plain coloured rectangle placed by its centre from the parent's bottom-left corner, the way
// boards lay out their cells.
inline eng::Image& Block(eng::GameObject& parent, const std::string& name, eng::Vector2 centre,
                         eng::Vector2 size, eng::Color color) {
    eng::GameObject& o = parent.Child(name);
    Place(o, {0.f, 0.f}, {0.5f, 0.5f}, centre, size);
    auto& image = o.Add<eng::Image>();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

inline eng::Text& Label(eng::GameObject& parent, const std::string& name, const std::string& text,
                        eng::Vector2 anchor, eng::Vector2 pivot, eng::Vector2 pos, eng::Vector2 size,
                        int fontSize, eng::Color color = eng::Color::White(),
                        eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter) {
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

inline eng::Button& MakeButton(eng::GameObject& parent, const std::string& name, const std::string& label,
                               eng::Vector2 anchor, eng::Vector2 pivot, eng::Vector2 pos, eng::Vector2 size,
                               eng::Color color = kButton) {
    eng::GameObject& o = parent.Child(name);
    Place(o, anchor, pivot, pos, size);
    o.Add<eng::Image>().color = color;
    eng::Button& b = o.Add<eng::Button>();
    eng::GameObject& text = o.Child(name + "Text");
    text.Add<eng::RectTransform>().Stretch();
    eng::Text& t = text.Add<eng::Text>();
    t.text = label;
    t.fontSize = 26;
    t.raycastTarget = false;
    return b;
}

} // namespace minigames::widgets
