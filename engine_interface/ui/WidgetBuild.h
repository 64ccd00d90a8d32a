#pragma once
// Interface building blocks every builder lays its screens out with: a rectangle placed on its
// parent, a plain coloured panel and a text label (neither of which catches the pointer), a
// button with its label (ActionButton: placed by its centre, with its action), a panel that
// catches the pointer (MakePanel), and the grid that lays out a list of buttons in a panel. Folders keep
// their own short names for these (scenes::widgets, shell::widgets, minigames::widgets) as
// aliases of the ones here.
//
// Every canvas scales by one rule (eng::ui::ReferenceScale): the 1280x720 reference fits the
// screen, by its height on 16:9 and wider screens, by its width on narrower ones. So a layout that
// leaves no widget over another at 1280x720 leaves none at 800x600, 1920x1080 or on a phone.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/ui/Ui.h"

namespace eng::ui {

inline constexpr Color kButton{0.16f, 0.42f, 0.78f, 1.f};
inline constexpr Color kButtonDim{0.24f, 0.28f, 0.36f, 1.f};
// Font size of a button's label unless the caller says otherwise (reference pixels).
inline constexpr int kButtonFontSize = 26;

// A rectangle placed by `pivot` at `pos` from `anchor` of the parent (reference pixels).
inline RectTransform& Place(GameObject& o, Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size) {
    return o.Add<RectTransform>().Anchor(anchor).Pivot(pivot).Pos(pos).Size(size);
}

// A plain coloured rectangle, child `name` of `parent`, that lets the pointer through.
inline Image& PlainImage(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                         Vector2 pos, Vector2 size, Color color) {
    GameObject& o = parent.Child(name);
    Place(o, anchor, pivot, pos, size);
    auto& image = o.Add<Image>();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// A text label, child `name` of `parent`, that lets the pointer through.
inline Text& PlainText(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor,
                       Vector2 pivot, Vector2 pos, Vector2 size, int fontSize, Color color,
                       TextAnchor alignment) {
    GameObject& o = parent.Child(name);
    Place(o, anchor, pivot, pos, size);
    auto& t = o.Add<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = alignment;
    t.raycastTarget = false;
    return t;
}

// A button coloured `color` with its label centred in a stretched text child named <name>Text
// (which lets the pointer through to the button); returns the button.
inline Button& MakeButton(GameObject& parent, const std::string& name, const std::string& label,
                          Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size, Color color = kButton,
                          int fontSize = kButtonFontSize) {
    GameObject& o = parent.Child(name);
    Place(o, anchor, pivot, pos, size);
    o.Add<Image>().color = color;
    auto& b = o.Add<Button>();
    GameObject& text = o.Child(name + "Text");
    text.Add<RectTransform>().Stretch();
    auto& t = text.Add<Text>();
    t.text = label;
    t.fontSize = fontSize;
    t.alignment = TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    return b;
}

// The common button: placed by its centre at `pos` from `anchor`, with its action. Every screen's
// buttons are this (or MakeButton when the pivot is not the centre); no folder keeps its own.
inline Button& ActionButton(GameObject& parent, const std::string& name, const std::string& label,
                            Vector2 anchor, Vector2 pos, Vector2 size, std::function<void()> onClick,
                            Color color = kButton, int fontSize = kButtonFontSize) {
    Button& b = MakeButton(parent, name, label, anchor, {0.5f, 0.5f}, pos, size, color, fontSize);
    if (onClick) b.AddListener(std::move(onClick));
    return b;
}

// A panel: a coloured rectangle placed by its centre that catches the pointer (taps on it go no
// further), or with a zero size and `stretch` the whole of its parent (the dim layer of a pause).
inline GameObject& MakePanel(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos,
                             Vector2 size, Color color, bool stretch = false) {
    GameObject& o = parent.Child(name);
    RectTransform& r = Place(o, anchor, {0.5f, 0.5f}, pos, size);
    if (stretch) r.Stretch();
    o.Add<Image>().color = color;
    return o;
}

// The label of a button made by MakeButton, or nullptr when it has none.
inline Text* ButtonText(Button& b) {
    Transform* t = b.transform().Find(b.gameObject().name + "Text");
    return t ? t->gameObject().GetComponent<Text>() : nullptr;
}

// A cell of a grid laid out from the top centre of its area: where its centre sits (from that top
// centre) and how big it is, reference pixels.
struct GridCell {
    Vector2 pos;
    Vector2 size;
};

// Cell `index` of `count` items laid out in at most `maxRows` rows: as few columns as that needs,
// each `width` / columns wide (less the gaps) and `rowHeight` high, filled in reading order (left to
// right, then down) with the rows as even as the count allows (six items in two columns: 3 + 3).
inline GridCell GridCellOf(int index, int count, int maxRows, float width, float rowHeight, Vector2 gap) {
    const int columns = std::max(1, (count + std::max(1, maxRows) - 1) / std::max(1, maxRows));
    const float cellWidth = (width - gap.x * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    const int column = index % columns, row = index / columns;
    const float x =
        (static_cast<float>(column) - static_cast<float>(columns - 1) / 2.f) * (cellWidth + gap.x);
    const float y = -(static_cast<float>(row) * (rowHeight + gap.y) + rowHeight / 2.f);
    return {{x, y}, {cellWidth, rowHeight}};
}

} // namespace eng::ui
