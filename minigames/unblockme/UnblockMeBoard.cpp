#include "minigames/unblockme/UnblockMeBoard.h"

#include <cmath>

#include "engine_interface/input/Input.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "minigames/common/Pointer.h"
#include "shell/PrefsKeys.h"

namespace minigames::unblockme {

using namespace eng;

namespace {
const Color kRed{0.86f, 0.16f, 0.14f, 1.f};
const Color kAcross{0.84f, 0.62f, 0.3f, 1.f};
const Color kUpright{0.66f, 0.46f, 0.24f, 1.f};
} // namespace

int UnblockMeBoard::StoredStars(int level) {
    return eng::PlayerPrefs::GetIntInRange("UnblockMeStars-" + std::to_string(level), 0, 3, 0);
}

bool UnblockMeBoard::Open(int level) {
    return level == 0 ||
           (level > 0 && level < static_cast<int>(Levels().size()) && StoredStars(level - 1) > 0);
}

void UnblockMeBoard::Undo() {
    if (!game || game->finished() || m_history.empty() || m_drag >= 0) return;
    const Move last = m_history.back();
    if (!m_puzzle.Apply({last.block, -last.delta})) return;
    m_history.pop_back();
    m_moves = std::max(0, m_moves - 1);
    Report();
}

void UnblockMeBoard::Start() {
    if (undoButton) undoButton->AddListener([this] { Undo(); });
    if (prevLevelButton)
        prevLevelButton->AddListener([this] {
            if (m_level > 0) LoadLevel(m_level - 1);
        });
    if (nextLevelButton)
        nextLevelButton->AddListener([this] {
            if (Open(m_level + 1)) LoadLevel(m_level + 1);
        });
    const int count = static_cast<int>(Levels().size());
    LoadLevel(shell::prefs::GetIndex(shell::prefs::kUnblockMeLevel, count));
}

void UnblockMeBoard::LoadLevel(int index) {
    const auto& levels = Levels();
    if (levels.empty()) return;
    m_level = std::clamp(index, 0, static_cast<int>(levels.size()) - 1);
    if (auto p = Puzzle::Parse(levels[m_level].rows)) m_puzzle = *p;
    m_moves = 0;
    m_history.clear();
    m_drag = -1;
    if (game) {
        game->Reopen();
        game->SetStatus("Drag the blocks along their lines; free the red block to the exit on the right");
    }
    Layout();
    Report();
}

float UnblockMeBoard::CellPixels() const {
    // Stays nonzero without a tray because callers divide by it.
    if (!tray) return 1.f;
    return tray->ScreenRect().size.x / kSize;
}

Vector2 UnblockMeBoard::CellCentre(float row, float col) const {
    if (!tray) return {};
    Rect r = tray->ScreenRect();
    float cell = r.size.x / kSize;
    // The row is flipped because screen y grows upward. With a 480 pixel tray at the origin, row
    // 2, column 0 gives (40, 280).
    return {r.min.x + (col + 0.5f) * cell, r.min.y + (kSize - row - 0.5f) * cell};
}

Vector2 UnblockMeBoard::PixelToCell(Vector2 p, bool& inside) const {
    inside = false;
    if (!tray) return {};
    Rect r = tray->ScreenRect();
    inside = r.Contains(p);
    float cell = r.size.x / kSize;
    // The inverse of CellCentre, with the column in x and the row in y. The point (40, 280) gives
    // (0.5, 2.5), which the caller truncates to row 2, column 0.
    return {(p.x - r.min.x) / cell, kSize - (p.y - r.min.y) / cell};
}

void UnblockMeBoard::Update() {
    if (!game || !tray) return;
    PointerFrame ptr = ReadPointer();
    if (!game->finished()) {
        if ((Input::GetKeyDown(KeyCode::Z) || Input::GetKeyDown(KeyCode::Backspace)) && !game->held()) Undo();
        if (ptr.down) {
            bool inside = false;
            Vector2 cell = PixelToCell(ptr.position, inside);
            int block = inside ? m_puzzle.BlockAt(static_cast<int>(cell.y), static_cast<int>(cell.x)) : -1;
            m_drag = block;
            m_dragFrom = ptr.position;
            m_dragCells = 0.f;
        }
        if (m_drag >= 0) {
            const Block& b = m_puzzle.blocks()[m_drag];
            Vector2 d = ptr.position - m_dragFrom;
            float cells = (b.horizontal ? d.x : -d.y) / CellPixels();
            int back, forward;
            m_puzzle.Reach(m_drag, back, forward);
            m_dragCells = std::clamp(cells, -static_cast<float>(back), static_cast<float>(forward));
            if (ptr.up || !ptr.held) {
                int delta = static_cast<int>(std::lround(m_dragCells));
                if (delta != 0 && m_puzzle.Apply({m_drag, delta})) {
                    ++m_moves;
                    m_history.push_back({m_drag, delta});
                }
                m_drag = -1;
                m_dragCells = 0.f;
                if (m_puzzle.Solved()) {
                    ++m_solved;
                    const int par = Levels()[m_level].par;
                    game->AddScore(LevelPoints(m_moves, par));
                    const int stars = LevelStars(m_moves, par);
                    const std::string key = "UnblockMeStars-" + std::to_string(m_level);
                    if (stars > StoredStars(m_level)) {
                        eng::PlayerPrefs::SetInt(key, stars);
                        eng::PlayerPrefs::Save();
                    }
                    const bool last = m_level + 1 >= static_cast<int>(Levels().size());
                    shell::prefs::Set(shell::prefs::kUnblockMeLevel, last ? 0 : m_level + 1);
                    game->Finish(true, last ? "All levels solved!" : "Level solved!",
                                 std::to_string(m_moves) + " moves, par " + std::to_string(par) + ": " +
                                     std::to_string(stars) + (stars == 1 ? " star" : " stars") + " (best " +
                                     std::to_string(StoredStars(m_level)) + ")");
                    if (game->againLabel) game->againLabel->text = last ? "From level 1" : "Next level";
                    game->onAgain = [this, last] { LoadLevel(last ? 0 : m_level + 1); };
                }
                Report();
            }
        }
    }
    Layout();
    game->NoteFrame(std::isfinite(m_dragCells));
}

void UnblockMeBoard::Layout() {
    const auto& blocks = m_puzzle.blocks();
    const float cell = 80.f; // reference pixels, as the tray is built
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!pieces[i]) continue;
        bool used = i < blocks.size();
        pieces[i]->gameObject().SetActive(used);
        if (!used) continue;
        const Block& b = blocks[i];
        float along = static_cast<int>(i) == m_drag ? m_dragCells : 0.f;
        float col = b.col + (b.horizontal ? along : 0.f);
        float row = b.row + (b.horizontal ? 0.f : along);
        float w = b.horizontal ? b.length : 1.f, h = b.horizontal ? 1.f : b.length;
        pieces[i]->anchoredPosition = {(col + w * 0.5f) * cell, (kSize - row - h * 0.5f) * cell};
        pieces[i]->sizeDelta = {w * cell - 8.f, h * cell - 8.f};
        if (i < pieceImages.size() && pieceImages[i])
            pieceImages[i]->color = i == 0 ? kRed : (b.horizontal ? kAcross : kUpright);
    }
    if (levelText) {
        const int stars = StoredStars(m_level);
        levelText->text = "Level " + std::to_string(m_level + 1) + " / " + std::to_string(Levels().size()) +
                          (stars > 0 ? "  " + std::string(static_cast<size_t>(stars), '*') : "");
    }
    if (movesText)
        movesText->text =
            "Moves " + std::to_string(m_moves) + "   Par " + std::to_string(Levels()[m_level].par);
}

void UnblockMeBoard::Report() {
    if (!game) return;
    game->Report("level", std::to_string(m_level + 1));
    game->Report("moves", std::to_string(m_moves));
    game->Report("levels_solved", std::to_string(m_solved));
    game->Report("stars", std::to_string(StoredStars(m_level)));
}

} // namespace minigames::unblockme
