#pragma once
// The draughts board on screen: the player has the light men at the bottom and moves first. Tap
// one of your pieces that can move (its targets light up), then the square it should end on; a
// chain of jumps is played by tapping its last square. The computer answers after a short pause
// with its search at the strength chosen before the first move (easy, normal, hard; seeded, so
// seeds play different games). The pieces that must capture are marked, and so is the computer's
// last move. A side left without a move loses; eighty plies without a capture or a crowning, or
// twenty-five king moves each without a capture, is a draw. The score is ten for every piece
// taken, and a hundred more for a win.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"
#include "minigames/checkers/Draughts.h"
#include "minigames/common/MiniGame.h"

namespace minigames::checkers {

class CheckersBoard : public eng::Component {
public:
    eng::Ref<MiniGame> game;
    eng::Ref<eng::RectTransform> boardRect;        // the 8x8 board
    std::vector<eng::Ref<eng::RectTransform>> men; // 24 piece slots
    std::vector<eng::Ref<eng::Image>> menImages;
    std::vector<eng::Ref<eng::Text>> kingMarks;
    std::vector<eng::Ref<eng::RectTransform>> marks;     // highlight slots: selection and targets
    std::vector<eng::Ref<eng::RectTransform>> mustMarks; // the pieces that must capture
    std::vector<eng::Ref<eng::RectTransform>> lastMarks; // the computer's last move: from, to
    eng::Ref<eng::Button> undoButton;
    float answerDelay = 0.5f; // seconds of game time before the computer moves
    int drawAfterQuietPlies = 80;
    int drawAfterKingPlies = 50; // king moves without a capture, both sides together

    // What the computer searches with at a strength (bench/checkers times the hard one).
    static SearchLimits LimitsFor(Strength strength);
    float squarePixels = 72.f; // reference pixels, as the board is built

    void Start() override;
    void Update() override;

    const Board& board() const { return m_board; }
    int selected() const { return m_selected; }
    int plies() const { return m_plies; }
    eng::Vector2 SquareCentre(int square) const; // on screen, pixels
    // Plays a human move (as the taps do); false when it is not legal now.
    bool PlayHuman(const Move& m);
    // Starts from a set-up position instead of the opening (a lesson, a test).
    void SetPosition(const Board& board);
    const Move& lastComputerMove() const { return m_last; }
    // Takes back the player's last move and the computer's answer (the player's turn again).
    bool Undo();

private:
    void Tap(int square);
    void ComputerMove();
    void AfterMove(const Move& m);
    bool CheckEnd();
    void Layout();
    int SquareAt(eng::Vector2 screen) const;

    Board m_board = Board::Start();
    int m_selected = -1;
    float m_thinkLeft = -1.f; // seconds until the computer moves; negative while it is not its turn
    int m_plies = 0;
    int m_quiet = 0;     // plies since the last capture or crowning
    int m_kingPlies = 0; // king moves in a row without a capture
    Move m_last;         // the computer's last move
    struct Snapshot {
        Board board;
        Move last;
        int plies, quiet, kingPlies, taken, lost;
    };
    std::vector<Snapshot> m_history; // before each of the player's moves
    int m_taken = 0;                 // dark pieces the player took
    int m_lost = 0;                  // light pieces the computer took
};

} // namespace minigames::checkers
