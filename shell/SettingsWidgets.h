#pragma once
// Small interface builders for the settings screen and the how-to-play cards (placed panels,
// labels and buttons in reference pixels of a 1280x720 canvas).
#include <functional>
#include <string>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/ui/Ui.h"

namespace shell::widgets {

inline const eng::Color kPanel{0.06f, 0.08f, 0.14f, 0.96f};
inline const eng::Color kButton{0.16f, 0.42f, 0.78f, 1.f};
inline const eng::Color kButtonDim{0.24f, 0.28f, 0.36f, 1.f};
inline const eng::Color kAccent{1.f, 0.82f, 0.25f, 1.f};
inline const eng::Vector2 kCentre{0.5f, 0.5f};

inline eng::RectTransform& Place(eng::GameObject& o, eng::Vector2 anchor, eng::Vector2 pos,
                                 eng::Vector2 size) {
    return o.Add<eng::RectTransform>().Anchor(anchor).Pivot(kCentre).Pos(pos).Size(size);
}

inline eng::Text& Label(eng::GameObject& parent, const std::string& name, const std::string& text,
                        eng::Vector2 pos, eng::Vector2 size, int fontSize = 26,
                        eng::TextAnchor align = eng::TextAnchor::MiddleLeft,
                        eng::Color color = eng::Color::White()) {
    eng::GameObject& o = parent.Child(name);
    Place(o, kCentre, pos, size);
    auto& t = o.Add<eng::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = align;
    t.color = color;
    t.raycastTarget = false;
    return t;
}

// A button with a text child named <name>Text; returns the button.
inline eng::Button& MakeButton(eng::GameObject& parent, const std::string& name, const std::string& label,
                               eng::Vector2 anchor, eng::Vector2 pos, eng::Vector2 size,
                               eng::Color color = kButton, int fontSize = 26) {
    eng::GameObject& o = parent.Child(name);
    Place(o, anchor, pos, size);
    o.Add<eng::Image>().color = color;
    auto& b = o.Add<eng::Button>();
    eng::GameObject& text = o.Child(name + "Text");
    text.Add<eng::RectTransform>().Stretch();
    auto& t = text.Add<eng::Text>();
    t.text = label;
    t.fontSize = fontSize;
    t.alignment = eng::TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    return b;
}

inline eng::Text* ButtonText(eng::Button& b) {
    eng::Transform* t = b.transform().Find(b.gameObject().name + "Text");
    return t ? t->gameObject().GetComponent<eng::Text>() : nullptr;
}

} // namespace shell::widgets
