#pragma once
// The tower on screen: the brick slides back and forth above the top of the tower; a tap on the
// field (or Space) drops it. The cut-off overhang tumbles away; the view climbs with the tower,
// whose height is the score. A miss ends the round.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"
#include "minigames/common/MiniGame.h"
#include "minigames/homelaybricks/BrickTower.h"

namespace minigames::homelaybricks {

class HomeLayBricksBoard : public eng::Component {
public:
    eng::Ref<MiniGame> game;
    eng::Ref<eng::RectTransform> field;                // kFieldWidth units wide, kVisibleRows high
    std::vector<eng::Ref<eng::RectTransform>> rows;    // tower bricks on show, bottom first
    eng::Ref<eng::RectTransform> slider, fallingPiece; // the sliding brick, the cut overhang
    eng::Ref<eng::GameObject> ground;                  // shown while the view is at the foot
    static constexpr int kVisibleRows = 14;
    float unitPixels = 40.f; // reference pixels per unit, as the field is built

    void Start() override;
    void Update() override;

    const BrickTower& tower() const { return m_tower; }
    float sliderLeft() const { return m_left; }
    float sliderDirection() const { return m_direction; }
    // Where a point of the field is on screen (x in units from the left, row from the view's floor).
    eng::Vector2 FieldToScreen(float x, float row) const;

private:
    void Drop();
    void Layout();

    BrickTower m_tower;
    float m_left = 0.f;      // units: the sliding brick's left edge
    float m_direction = 1.f; // +1 right, -1 left
    Span m_fall;             // the overhang tumbling away
    float m_fallDrop = 0.f;  // units it has fallen
    float m_fallRow = 0.f;
    float m_viewFloor = 0.f; // the tower row at the bottom of the view, eased towards its target
};

} // namespace minigames::homelaybricks
