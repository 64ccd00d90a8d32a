#pragma once
// Interface building blocks shared by the scene builders: a rectangle placed on its parent,
// a plain coloured panel and a text label, neither of which catches the pointer, and the grid
// that lays out a list of buttons in a panel.
//
// Every canvas scales by one rule (eng::ui::ReferenceScale): the 1280x720 reference fits the
// screen, by its height on 16:9 and wider screens, by its width on narrower ones. So a layout that
// leaves no widget over another at 1280x720 leaves none at 800x600, 1920x1080 or on a phone.
#include <algorithm>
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

// A cell of a grid laid out from the top centre of its area: where its centre sits (from that top
// centre) and how big it is, reference pixels.
struct GridCell {
    eng::Vector2 pos;
    eng::Vector2 size;
};

// Cell `index` of `count` items laid out in rows of at most `maxRows` rows: as few columns as
// that needs, each `width` / columns wide (less the gaps) and `rowHeight` high.
inline GridCell GridCellOf(int index, int count, int maxRows, float width, float rowHeight,
                           eng::Vector2 gap) {
    const int rows = std::max(1, maxRows);
    const int columns = std::max(1, (count + rows - 1) / rows);
    const float cellWidth = (width - gap.x * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    const int column = index / rows, row = index % rows;
    const float x =
        (static_cast<float>(column) - static_cast<float>(columns - 1) / 2.f) * (cellWidth + gap.x);
    const float y = -(static_cast<float>(row) * (rowHeight + gap.y) + rowHeight / 2.f);
    return {{x, y}, {cellWidth, rowHeight}};
}

} // namespace scenes::widgets
