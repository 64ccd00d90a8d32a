#pragma once
// Small interface builders for the settings screen and the how-to-play cards (placed panels,
// labels and buttons in reference pixels of a 1280x720 canvas, placed by their centres). They are
// the engine's ui building blocks (engine_interface/ui/WidgetBuild.h) with the centre as pivot.
#include <string>

#include "engine_interface/ui/WidgetBuild.h"

namespace shell::widgets {

inline const eng::Color kPanel{0.06f, 0.08f, 0.14f, 0.96f};
using eng::ui::kButton;
using eng::ui::kButtonDim;
inline const eng::Color kAccent{1.f, 0.82f, 0.25f, 1.f};
inline const eng::Vector2 kCentre{0.5f, 0.5f};

using eng::ui::ActionButton;
using eng::ui::ButtonText;
using eng::ui::MakePanel;

inline eng::RectTransform& Place(eng::GameObject& o, eng::Vector2 anchor, eng::Vector2 pos,
                                 eng::Vector2 size) {
    return eng::ui::Place(o, anchor, kCentre, pos, size);
}

inline eng::Text& Label(eng::GameObject& parent, const std::string& name, const std::string& text,
                        eng::Vector2 pos, eng::Vector2 size, int fontSize = 26,
                        eng::TextAnchor align = eng::TextAnchor::MiddleLeft,
                        eng::Color color = eng::Color::White()) {
    return eng::ui::PlainText(parent, name, text, kCentre, kCentre, pos, size, fontSize, color, align);
}

// A button with a text child named <name>Text; returns the button.
inline eng::Button& MakeButton(eng::GameObject& parent, const std::string& name, const std::string& label,
                               eng::Vector2 anchor, eng::Vector2 pos, eng::Vector2 size,
                               eng::Color color = kButton, int fontSize = eng::ui::kButtonFontSize) {
    return eng::ui::MakeButton(parent, name, label, anchor, kCentre, pos, size, color, fontSize);
}

} // namespace shell::widgets
