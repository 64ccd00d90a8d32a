#pragma once
// A screen's second layout for a phone held upright: the canvases take an upright reference
// screen (720 x 1280 by default, so a thumb's buttons keep their size instead of shrinking to
// fit 1280 across), and the widgets that would meet or shrink there move to their upright places
// (anchor, position, size, and where given the pivot and the text size); turned wide again,
// everything goes back to how it was built.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace eng {
class Canvas;
class RectTransform;
class Text;
} // namespace eng

namespace kits {

class Joystick;

class UprightLayout : public eng::Component {
public:
    static constexpr eng::Vector2 kWideReference{1280.f, 720.f}, kUprightReference{720.f, 1280.f};

    // Where a widget goes upright; a pivot of -1 keeps the built one, a font size of 0 the text's.
    // `scale` sizes the widget and everything in it (RectTransform::controlScale); 0 or less keeps
    // the widget's own (a touch control's, which the touch-size setting writes).
    struct Place {
        eng::Vector2 anchor, pos, size;
        eng::Vector2 pivot{-1.f};
        int fontSize = 0;
        float scale = 1.f;
    };
    struct Move {
        eng::Ref<eng::RectTransform> rect;
        Place upright, wide; // wide: as built
    };
    eng::Vector2 uprightReference = kUprightReference;
    std::vector<eng::Ref<eng::Canvas>> canvases;
    std::vector<Move> moves;
    std::vector<eng::Ref<Joystick>> sticks; // scaled from the same reference as the canvases
    struct Font {
        eng::Ref<eng::Text> text;
        int upright, wide;
    };
    std::vector<Font> fonts; // labels that keep their place but take another size (a button's)

    UprightLayout();
    void Add(eng::RectTransform& rect, eng::Vector2 anchor, eng::Vector2 pos, eng::Vector2 size);
    void Add(eng::RectTransform& rect, const Place& upright);
    void AddFont(eng::Text& text, int uprightSize);
    bool upright() const { return m_upright; }

    void Update() override;

private:
    bool m_upright = false;
};

} // namespace kits
