#pragma once
// The free-play controls on a phone held upright: the play canvases take an upright reference
// screen (720 x 1280, so a thumb's buttons keep their size instead of shrinking to fit 1280
// across), and the widgets that would meet there move to their upright places; turned wide
// again, everything goes back.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace eng {
class Canvas;
class RectTransform;
} // namespace eng

namespace kits {
class Joystick;
}

namespace freeplay {

class UprightLayout : public eng::Component {
public:
    static constexpr eng::Vector2 kWideReference{1280.f, 720.f}, kUprightReference{720.f, 1280.f};

    struct Move {
        eng::Ref<eng::RectTransform> rect;
        eng::Vector2 anchor, pos, size;             // upright
        eng::Vector2 wideAnchor, widePos, wideSize; // as built
    };
    std::vector<eng::Ref<eng::Canvas>> canvases;
    std::vector<Move> moves;
    std::vector<eng::Ref<kits::Joystick>> sticks; // scaled from the same reference as the canvases

    UprightLayout();
    void Add(eng::RectTransform& rect, eng::Vector2 anchor, eng::Vector2 pos, eng::Vector2 size);
    bool upright() const { return m_upright; }

    void Update() override;

private:
    bool m_upright = false;
};

} // namespace freeplay
