#include "minigames/shootingbubble/BubbleBoard.h"

#include <cmath>

#include "engine_interface/core/Random.h"
#include "engine_interface/core/Time.h"
#include "minigames/common/Pointer.h"

namespace minigames::shootingbubble {

using namespace eng;

namespace {
// Entry 0 stands for an empty cell; bubble colours start at 1.
const Color kPalette[kColours + 1] = {
    {0.f, 0.f, 0.f, 0.f},     {0.9f, 0.2f, 0.2f, 1.f},   {0.2f, 0.55f, 0.95f, 1.f},
    {0.25f, 0.8f, 0.3f, 1.f}, {0.97f, 0.82f, 0.2f, 1.f}, {0.7f, 0.35f, 0.85f, 1.f},
};
float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
} // namespace

void BubbleBoard::Start() {
    m_loaded = DrawColour();
    m_next = DrawColour();
    StartLevel(1);
    if (game) game->SetStatus("Drag to aim, let go to shoot; three alike pop");
}

void BubbleBoard::StartLevel(int level) {
    m_level = level;
    m_levelShots = 0;
    m_rowsLeft = 2 + 2 * level;
    m_grid = BubbleGrid::Filled(startRows + level - 1, Random::NextU32());
    if (game) {
        game->SetStatus("Level " + std::to_string(level) + " of " + std::to_string(kLevels) +
                        ": clear the field");
        game->Report("level", std::to_string(level));
    }
    Layout();
}

Vector2 BubbleBoard::Launcher() const {
    return {kWidth * 0.5f, kRows * kRowHeight + 1.2f};
}

// One scale, taken from the field's width, serves both axes. ToUnits is the exact inverse.
Vector2 BubbleBoard::ToScreen(Vector2 u) const {
    if (!field) return {};
    Rect r = field->ScreenRect();
    float px = r.size.x / kWidth;
    return {r.min.x + u.x * px, r.min.y + r.size.y - u.y * px};
}

Vector2 BubbleBoard::ToUnits(Vector2 s) const {
    if (!field) return {};
    Rect r = field->ScreenRect();
    float px = r.size.x / kWidth;
    return {(s.x - r.min.x) / px, (r.min.y + r.size.y - s.y) / px};
}

// Drawing from the colours still in the grid keeps shots useful; an empty grid allows any colour.
int BubbleBoard::DrawColour() {
    std::vector<int> left = m_grid.ColoursLeft();
    if (left.empty()) return 1 + Random::Range(0, kColours);
    return left[Random::Range(0, static_cast<int>(left.size()))];
}

bool BubbleBoard::Shoot(Vector2 direction) {
    if (m_flying || !game || game->finished()) return false;
    // Never flatter than about ten degrees above the horizontal.
    if (direction.y > -0.18f * std::fabs(direction.x) || Length(direction) < 1e-4f) return false;
    m_path = m_grid.Trace(Launcher(), direction);
    if (m_path.size() < 2) return false;
    m_flying = true;
    m_travelled = 0.f;
    // The flying colour is saved before the queue moves up, or the loaded one would be lost.
    m_flyingColour = m_loaded;
    m_loaded = m_next;
    m_next = DrawColour();
    return true;
}

void BubbleBoard::Update() {
    if (!game || !field) return;
    if (!game->finished()) {
        PointerFrame p = ReadPointer();
        // Only the press has to be inside the field; the drag may leave it.
        if (p.down && field->ScreenRect().Contains(p.position)) m_aiming = true;
        if (m_aiming) {
            // Updated before the release test, so the shot follows the point where the finger
            // lifts.
            m_aim = ToUnits(p.position) - Launcher();
            if (p.up || !p.held) {
                m_aiming = false;
                Shoot(m_aim);
            }
        }
    }
    if (m_flying) {
        m_travelled += shotSpeed * Time::deltaTime();
        float total = 0.f;
        for (size_t i = 1; i < m_path.size(); ++i)
            total += Length(m_path[i] - m_path[i - 1]);
        // Landing comes before Layout, so the settled bubble shows in its cell in the same frame.
        if (m_travelled >= total) Land();
    }
    Layout();
    game->NoteFrame(std::isfinite(m_travelled) && std::isfinite(m_aim.x) && std::isfinite(m_aim.y));
}

void BubbleBoard::Land() {
    m_flying = false;
    Cell cell = m_grid.Settle(m_path.back());
    Outcome o = m_grid.Place(cell, m_flyingColour);
    ++m_shots;
    game->AddScore(10 * o.popped + 20 * o.fell);
    game->Report("shots", std::to_string(m_shots));
    bool lost = o.lost || !cell.valid();
    ++m_levelShots;
    if (!lost && m_grid.Empty()) {
        game->AddScore(500);
        if (m_level >= kLevels) {
            game->Finish(true, "All levels cleared!",
                         std::to_string(kLevels) + " levels in " + std::to_string(m_shots) + " shots");
            return;
        }
        StartLevel(m_level + 1);
        return;
    }
    if (!lost && m_rowsLeft > 0 && m_levelShots % ShotsPerRow() == 0) {
        --m_rowsLeft;
        std::array<int, kCols> row{};
        for (int& c : row)
            c = 1 + Random::Range(0, kColours);
        lost = m_grid.PushRow(row);
    }
    if (lost)
        game->Finish(false, "The bubbles reached the bottom",
                     "Level " + std::to_string(m_level) + ", " + std::to_string(m_shots) + " shots");
    game->Report("bubbles", std::to_string(m_grid.Count()));
}

void BubbleBoard::Layout() {
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            size_t i = static_cast<size_t>(r * kCols + c);
            if (i >= cells.size() || !cells[i]) continue;
            int colour = m_grid.at(r, c);
            // Switched off before the skip below, so popped cells disappear.
            cells[i]->gameObject().SetActive(colour != 0);
            if (!colour) continue;
            cells[i]->color = kPalette[colour];
            Vector2 u = m_grid.Centre({r, c});
            // Measured up from two units below the grid: the launcher, 1.2 below it, sits 0.8
            // above that base.
            if (auto* rt = cells[i]->GetComponent<RectTransform>())
                rt->anchoredPosition = {u.x * unitPixels, (kRows * kRowHeight + 2.f - u.y) * unitPixels};
        }
    auto place = [&](Image& img, Vector2 u) {
        if (auto* rt = img.GetComponent<RectTransform>())
            rt->anchoredPosition = {u.x * unitPixels, (kRows * kRowHeight + 2.f - u.y) * unitPixels};
    };
    // The guide: dots along the flight the aim would take.
    std::vector<Vector2> path;
    // The same slope limit as in Shoot, so no guide appears for an aim it would refuse. An empty
    // path hides every guide dot.
    if (m_aiming && m_aim.y < -0.18f * std::fabs(m_aim.x)) path = m_grid.Trace(Launcher(), m_aim);
    size_t seg = 1;
    float along = 0.f, segStart = 0.f;
    for (int d = 0; d < static_cast<int>(guide.size()); ++d) {
        if (!guide[d]) continue;
        along = 0.6f * (d + 1);
        // Guide dots sit 0.6 apart, and the segment carries over because the distance only grows.
        // With segments of length 1 and 2, the second dot at 1.2 lies a tenth of the way along the
        // second.
        while (seg < path.size() && along > segStart + Length(path[seg] - path[seg - 1])) {
            segStart += Length(path[seg] - path[seg - 1]);
            ++seg;
        }
        bool on = seg < path.size();
        guide[d]->gameObject().SetActive(on);
        if (!on) continue;
        Vector2 a = path[seg - 1], b = path[seg];
        float t = (along - segStart) / std::max(1e-4f, Length(b - a));
        Vector2 u = a + (b - a) * t;
        guide[d]->anchoredPosition = {u.x * unitPixels, (kRows * kRowHeight + 2.f - u.y) * unitPixels};
    }
    if (flying) {
        flying->gameObject().SetActive(m_flying);
        if (m_flying) {
            float left = m_travelled;
            // The path's end is the default, used if the distance outruns every segment. With
            // lengths 3 and 4, a distance of 5 leaves 2, halfway along the second.
            Vector2 u = m_path.back();
            for (size_t i = 1; i < m_path.size(); ++i) {
                float l = Length(m_path[i] - m_path[i - 1]);
                if (left <= l) {
                    u = m_path[i - 1] + (m_path[i] - m_path[i - 1]) * (left / std::max(1e-4f, l));
                    break;
                }
                left -= l;
            }
            flying->color = kPalette[m_flyingColour];
            place(*flying, u);
        }
    }
    if (loaded) {
        loaded->color = kPalette[m_loaded];
        place(*loaded, Launcher());
    }
    if (next) {
        next->color = kPalette[m_next];
        // Left of the launcher and slightly lower, as y grows downward.
        place(*next, Launcher() + Vector2(-2.5f, 0.3f));
    }
}

} // namespace minigames::shootingbubble
