#pragma once
// Interface pieces the mini-game boards are drawn with: placed rectangles, plain panels, labels
// and buttons, none but the buttons catching the pointer. They are the engine's ui building
// blocks (engine_interface/ui/WidgetBuild.h) under the names and defaults the boards use.
#include <string>

#include "engine_interface/ui/WidgetBuild.h"

namespace minigames::widgets {

using eng::ui::kButton;
using eng::ui::kButtonDim;
using eng::ui::MakeButton;
using eng::ui::Place;

// A plain coloured rectangle placed by its centre from the parent's bottom-left corner, the way
// boards lay out their cells.
inline eng::Image& Block(eng::GameObject& parent, const std::string& name, eng::Vector2 centre,
                         eng::Vector2 size, eng::Color color) {
    return eng::ui::PlainImage(parent, name, {0.f, 0.f}, {0.5f, 0.5f}, centre, size, color);
}

inline eng::Text& Label(eng::GameObject& parent, const std::string& name, const std::string& text,
                        eng::Vector2 anchor, eng::Vector2 pivot, eng::Vector2 pos, eng::Vector2 size,
                        int fontSize, eng::Color color = eng::Color::White(),
                        eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter) {
    return eng::ui::PlainText(parent, name, text, anchor, pivot, pos, size, fontSize, color, alignment);
}

} // namespace minigames::widgets
