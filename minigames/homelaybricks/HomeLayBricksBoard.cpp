#include "minigames/homelaybricks/HomeLayBricksBoard.h"

#include <cmath>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "minigames/common/Pointer.h"

namespace minigames::homelaybricks {

using namespace eng;

void HomeLayBricksBoard::Start() {
    m_left = 0.f;
    m_direction = 1.f;
    if (game) game->SetStatus("Tap (or Space) to drop the brick onto the tower");
    Layout();
}

Vector2 HomeLayBricksBoard::FieldToScreen(float x, float row) const {
    if (!field) return {};
    Rect r = field->ScreenRect();
    float unit = r.size.x / kFieldWidth;
    // One unit measures the same both ways, taken from the field's width. The row counts from the
    // bottom of the view, so it is not a tower row once the view has climbed.
    return {r.min.x + x * unit, r.min.y + row * unit};
}

void HomeLayBricksBoard::Update() {
    if (!game || !field) return;
    const float dt = Time::deltaTime();
    if (!game->finished()) {
        // The slide: back and forth between the field's edges.
        const float width = m_tower.top().width;
        m_left += m_direction * m_tower.SlideSpeed() * dt;
        if (m_left + width > kFieldWidth) {
            m_left = kFieldWidth - width;
            m_direction = -1.f;
        } else if (m_left < 0.f) {
            m_left = 0.f;
            m_direction = 1.f;
        }
        PointerFrame p = ReadPointer();
        // A tap anywhere drops the brick, but on a button.
        if ((p.down && !ui::HitTest(CurrentScene(), p.position)) ||
            (Input::GetKeyDown(KeyCode::Space) && !game->held()))
            Drop();
    }
    if (m_fall.width > 0.f) {
        m_fallDrop += 14.f * dt;
        if (m_fallDrop > m_fallRow + 4.f) m_fall.width = 0.f;
    }
    float target = std::max(0.f, static_cast<float>(m_tower.height()) - (kVisibleRows - 5));
    m_viewFloor += (target - m_viewFloor) * std::min(1.f, 6.f * dt);
    Layout();
    game->NoteFrame(std::isfinite(m_left) && std::isfinite(m_viewFloor));
}

void HomeLayBricksBoard::Drop() {
    const float row = static_cast<float>(m_tower.height() + 1);
    DropResult r = m_tower.Drop(m_left);
    if (r.cut.width > 0.f) {
        m_fall = r.cut;
        m_fallDrop = 0.f;
        m_fallRow = row;
    }
    game->SetScore(m_tower.points());
    game->Report("height", std::to_string(m_tower.height()));
    game->Report("perfect_drops", std::to_string(m_tower.perfects()));
    if (!r.landed) {
        game->Finish(false, "The brick fell!", "Tower of " + std::to_string(m_tower.height()) + " bricks");
        return;
    }
    game->SetStatus(!r.perfect           ? "Tap (or Space) to drop the brick onto the tower"
                    : m_tower.run() >= 3 ? "Perfect x" + std::to_string(m_tower.run()) + "! +" +
                                               std::to_string(BrickTower::kRunBonus)
                                         : "Perfect!");
    // The next brick comes in from the side away from where this one landed.
    m_direction = r.kept.left + r.kept.width * 0.5f < kFieldWidth * 0.5f ? -1.f : 1.f;
    m_left = m_direction > 0.f ? 0.f : kFieldWidth - r.kept.width;
}

void HomeLayBricksBoard::Layout() {
    const auto& bricks = m_tower.bricks();
    auto place = [&](RectTransform& rt, const Span& s, float row) {
        rt.anchoredPosition = {(s.left + s.width * 0.5f) * unitPixels,
                               (row - m_viewFloor + 0.5f) * unitPixels};
        rt.sizeDelta = {s.width * unitPixels, unitPixels - 3.f};
    };
    // Bricks below the view's floor are out of sight (the field clips nothing by itself).
    const int first = std::max(0, static_cast<int>(std::ceil(m_viewFloor - 0.05f)));
    // The 0.05 slack in `first` absorbs the easing's last fraction: a floor of 2.04 still shows
    // brick 2, while 2.06 starts at brick 3.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        const size_t index = first + i;
        bool shown = index < bricks.size();
        rows[i]->gameObject().SetActive(shown);
        if (shown) place(*rows[i], bricks[index], static_cast<float>(index));
    }
    if (slider) {
        slider->gameObject().SetActive(!m_tower.over());
        place(*slider, {m_left, m_tower.top().width}, static_cast<float>(m_tower.height() + 1));
    }
    if (ground) ground->SetActive(m_viewFloor < 0.05f);
    if (fallingPiece) {
        fallingPiece->gameObject().SetActive(m_fall.width > 0.f && m_fallRow - m_fallDrop > m_viewFloor);
        if (m_fall.width > 0.f) place(*fallingPiece, m_fall, m_fallRow - m_fallDrop);
    }
}

} // namespace minigames::homelaybricks
