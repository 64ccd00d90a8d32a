#include "minigames/checkers/CheckersBoard.h"

#include <algorithm>

#include "engine_interface/core/Random.h"
#include "engine_interface/core/Time.h"
#include "minigames/common/Pointer.h"

namespace minigames::checkers {

using namespace eng;

namespace {
const Color kLightPiece{0.93f, 0.88f, 0.76f, 1.f};
const Color kDarkPiece{0.62f, 0.12f, 0.1f, 1.f};
} // namespace

bool CheckersBoard::Undo() {
    if (!game || game->finished() || m_board.toMove() != Side::Light || m_history.empty()) return false;
    const Snapshot& s = m_history.back();
    m_board = s.board;
    m_last = s.last;
    m_plies = s.plies;
    m_quiet = s.quiet;
    m_kingPlies = s.kingPlies;
    m_taken = s.taken;
    m_lost = s.lost;
    m_history.pop_back();
    m_selected = -1;
    game->SetScore(10 * m_taken);
    game->Report("plies", std::to_string(m_plies));
    game->SetStatus("Move taken back. Your move");
    Layout();
    return true;
}

void CheckersBoard::Start() {
    if (undoButton) undoButton->AddListener([this] { Undo(); });
    if (game) game->SetStatus("Your move: tap a light piece, then where it goes. Captures are compulsory.");
    Layout();
}

// The inverse of SquareAt, with square 0 at the rectangle's minimum corner. Square 10 is column 2,
// row 1, so its centre lies 2.5 cells across and 1.5 up. The cell size comes from the width alone,
// so the rectangle must be square.
Vector2 CheckersBoard::SquareCentre(int square) const {
    if (!boardRect) return {};
    Rect r = boardRect->ScreenRect();
    float cell = r.size.x / 8.f;
    return {r.min.x + (square % 8 + 0.5f) * cell, r.min.y + (square / 8 + 0.5f) * cell};
}

int CheckersBoard::SquareAt(Vector2 p) const {
    if (!boardRect) return -1;
    Rect r = boardRect->ScreenRect();
    if (!r.Contains(p)) return -1;
    float cell = r.size.x / 8.f;
    // At the far edge the division can give 8; the cap keeps such a point in the last column.
    int col = std::min(7, static_cast<int>((p.x - r.min.x) / cell));
    int row = std::min(7, static_cast<int>((p.y - r.min.y) / cell));
    return row * 8 + col;
}

void CheckersBoard::Update() {
    if (!game) return;
    if (!game->finished()) {
        if (m_board.toMove() == Side::Light) {
            PointerFrame p = ReadPointer();
            if (p.down) Tap(SquareAt(p.position));
        } else if (m_thinkLeft >= 0.f) {
            m_thinkLeft -= Time::deltaTime();
            // The move waits for a value below zero, which ComputerMove then resets to -1 so that
            // it runs once per turn.
            if (m_thinkLeft < 0.f) ComputerMove();
        }
    }
    Layout();
    game->NoteFrame(true);
}

void CheckersBoard::Tap(int square) {
    if (square < 0) return;
    auto moves = m_board.LegalMoves();
    // A second tap on a target plays the first generated move that ends there, even when several
    // chains do. Any other tap drops the selection and may start a new one.
    if (m_selected >= 0)
        for (const Move& m : moves)
            if (m.from == m_selected && m.to() == square) {
                PlayHuman(m);
                return;
            }
    m_selected = -1;
    for (const Move& m : moves)
        if (m.from == square) m_selected = square;
    // LegalMoves returns either captures only or steps only, so the first move tells which message
    // fits.
    if (m_selected < 0 && Owns(Side::Light, m_board.at(square)))
        game->SetStatus(moves.empty() || moves[0].captured.empty()
                            ? "That piece cannot move"
                            : "You must capture: another piece can jump");
}

bool CheckersBoard::PlayHuman(const Move& m) {
    if (m_board.toMove() != Side::Light || !game || game->finished()) return false;
    auto moves = m_board.LegalMoves();
    if (std::find(moves.begin(), moves.end(), m) == moves.end()) return false;
    game->LockStrength();
    m_history.push_back({m_board, m_last, m_plies, m_quiet, m_kingPlies, m_taken, m_lost});
    m_taken += static_cast<int>(m.captured.size());
    const bool king = IsKing(m_board.at(m.from));
    m_board.Play(m);
    m_selected = -1;
    m_kingPlies = king && m.captured.empty() ? m_kingPlies + 1 : 0;
    AfterMove(m);
    if (!CheckEnd()) {
        m_thinkLeft = answerDelay;
        game->SetStatus("The computer is thinking...");
    }
    return true;
}

SearchLimits CheckersBoard::LimitsFor(Strength strength) {
    switch (strength) {
    case Strength::Easy:
        return {.maxDepth = 2, .nodeBudget = 20000, .timeBudgetMs = 180.0, .noise = 60};
    case Strength::Normal:
        return {.maxDepth = 4, .nodeBudget = 60000, .timeBudgetMs = 180.0, .noise = 40};
    case Strength::Hard:
        break;
    }
    return {.maxDepth = 14, .nodeBudget = 250000, .timeBudgetMs = 180.0, .noise = 3};
}

void CheckersBoard::SetPosition(const Board& board) {
    m_board = board;
    m_selected = -1;
    m_last = {};
    m_history.clear();
    m_quiet = m_kingPlies = 0;
    m_thinkLeft = m_board.toMove() == Side::Dark ? answerDelay : -1.f;
    Layout();
}

void CheckersBoard::ComputerMove() {
    m_thinkLeft = -1.f;
    SearchLimits limits = LimitsFor(game->strength());
    limits.seed = Random::NextU32();
    // An easy computer now and then looks only at its own move.
    if (game->strength() == Strength::Easy && Random::Range(0, 4) == 0) limits.maxDepth = 1;
    SearchResult r = Search(m_board, limits);
    if (r.move.from < 0) {
        CheckEnd();
        return;
    }
    m_lost += static_cast<int>(r.move.captured.size());
    m_kingPlies = IsKing(m_board.at(r.move.from)) && r.move.captured.empty() ? m_kingPlies + 1 : 0;
    m_board.Play(r.move);
    m_last = r.move;
    AfterMove(r.move);
    if (!CheckEnd()) game->SetStatus("Your move");
}

// Uses game without a test, as both callers run only when it is set. It writes the score afresh
// from the pieces taken, so the win bonus has to be added later, in CheckEnd.
void CheckersBoard::AfterMove(const Move& m) {
    ++m_plies;
    m_quiet = (m.captured.empty() && !m.crowns) ? m_quiet + 1 : 0;
    game->SetScore(10 * m_taken);
    game->Report("plies", std::to_string(m_plies));
    game->Report("taken", std::to_string(m_taken));
    game->Report("lost", std::to_string(m_lost));
}

bool CheckersBoard::CheckEnd() {
    if (m_board.LegalMoves().empty()) {
        bool won = m_board.toMove() == Side::Dark;
        if (won) game->AddScore(100);
        game->SetStatus(won ? "You won" : "The computer won");
        game->Finish(won, won ? "You won!" : "The computer won",
                     "You took " + std::to_string(m_taken) + ", lost " + std::to_string(m_lost) + " in " +
                         std::to_string(m_plies) + " plies");
        return true;
    }
    if (m_quiet >= drawAfterQuietPlies || m_kingPlies >= drawAfterKingPlies) {
        const std::string why =
            m_kingPlies >= drawAfterKingPlies
                ? std::to_string(drawAfterKingPlies / 2) + " king moves each without a capture"
                : std::to_string(drawAfterQuietPlies) + " plies without a capture";
        game->SetStatus("Draw: " + why);
        game->Finish(false, "Draw", why);
        return true;
    }
    return false;
}

void CheckersBoard::Layout() {
    size_t slot = 0;
    for (int s = 0; s < 64 && slot < men.size(); ++s) {
        Piece p = m_board.at(s);
        if (p == Empty) continue;
        if (men[slot]) {
            men[slot]->gameObject().SetActive(true);
            men[slot]->anchoredPosition = {(s % 8 + 0.5f) * squarePixels, (s / 8 + 0.5f) * squarePixels};
        }
        if (slot < menImages.size() && menImages[slot])
            menImages[slot]->color = p > 0 ? kLightPiece : kDarkPiece;
        if (slot < kingMarks.size() && kingMarks[slot]) {
            kingMarks[slot]->text = IsKing(p) ? "K" : "";
            kingMarks[slot]->color = p > 0 ? kDarkPiece : kLightPiece;
        }
        ++slot;
    }
    for (; slot < men.size(); ++slot)
        if (men[slot]) men[slot]->gameObject().SetActive(false);

    // The selection and its targets.
    std::vector<int> lit;
    if (m_selected >= 0) {
        lit.push_back(m_selected);
        for (const Move& m : m_board.LegalMoves())
            if (m.from == m_selected) lit.push_back(m.to());
    }
    // The pieces that must capture, while the player is to move; the computer's last move.
    std::vector<int> must, last;
    if (m_board.toMove() == Side::Light && !game->finished())
        for (const Move& m : m_board.LegalMoves())
            if (!m.captured.empty() && std::find(must.begin(), must.end(), m.from) == must.end())
                must.push_back(m.from);
    if (m_last.from >= 0) last = {m_last.from, m_last.to()};
    auto show = [this](std::vector<Ref<RectTransform>>& slots, const std::vector<int>& squares) {
        for (size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i]) continue;
            const bool on = i < squares.size();
            slots[i]->gameObject().SetActive(on);
            if (on)
                slots[i]->anchoredPosition = {(squares[i] % 8 + 0.5f) * squarePixels,
                                              (squares[i] / 8 + 0.5f) * squarePixels};
        }
    };
    show(marks, lit);
    show(mustMarks, must);
    show(lastMarks, last);
}

} // namespace minigames::checkers
