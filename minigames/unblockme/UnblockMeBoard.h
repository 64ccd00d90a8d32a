#pragma once
// The sliding-block tray on screen: press a block, drag it along its axis and let go; it moves by
// the whole cells it was dragged, as far as the way is free. One let-go that moves a block is one
// move. The red block at the exit solves the level; the end panel's button goes on to the next.
// Progress (the next unsolved level) is kept in "UnblockMeLevel".
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"
#include "minigames/common/MiniGame.h"
#include "minigames/unblockme/SlidingPuzzle.h"

namespace minigames::unblockme {

class UnblockMeBoard : public eng::Component {
public:
    eng::Ref<MiniGame> game;
    eng::Ref<eng::RectTransform> tray;                // the 6x6 board
    std::vector<eng::Ref<eng::RectTransform>> pieces; // one per block slot, hidden when unused
    std::vector<eng::Ref<eng::Image>> pieceImages;
    eng::Ref<eng::Text> levelText, movesText;
    eng::Ref<eng::Button> undoButton, prevLevelButton, nextLevelButton;

    void Start() override;
    void Update() override;

    // The level on the tray (0-based), its puzzle and the moves made on it.
    int level() const { return m_level; }
    const Puzzle& puzzle() const { return m_puzzle; }
    int moves() const { return m_moves; }
    int levelsSolved() const { return m_solved; }
    // Takes the last move back (it no longer counts).
    void Undo();
    // The best stars of a level (0: not solved yet), kept under "UnblockMeStars-<level>"; a level
    // may be chosen once the one before it has stars.
    static int StoredStars(int level);
    static bool Open(int level);
    bool dragging() const { return m_drag >= 0; }

    void LoadLevel(int index);
    // The centre of a cell (row 0 at the top) on screen, in pixels.
    eng::Vector2 CellCentre(float row, float col) const;
    float CellPixels() const;

private:
    void Layout();
    void Report();
    eng::Vector2 PixelToCell(eng::Vector2 p, bool& inside) const;

    Puzzle m_puzzle;
    int m_level = 0;
    int m_moves = 0;
    int m_solved = 0;
    std::vector<Move> m_history; // this level's moves, for undo
    int m_drag = -1;             // the block being dragged, or -1
    eng::Vector2 m_dragFrom{};   // pointer position where the drag began
    float m_dragCells = 0.f;     // the drag along the block's axis, clamped to its reach
};

} // namespace minigames::unblockme
