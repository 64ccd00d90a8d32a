#include "minigames/pzcman/PzcmanBoard.h"

#include <cmath>

#include "engine_interface/core/Random.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "minigames/common/Pointer.h"

namespace minigames::pzcman {

using namespace eng;

namespace {
const Color kChaserColours[4] = {
    {0.95f, 0.15f, 0.15f, 1.f}, {1.f, 0.6f, 0.85f, 1.f}, {0.3f, 0.95f, 0.95f, 1.f}, {1.f, 0.65f, 0.2f, 1.f}};
const Color kFrightened{0.62f, 0.5f, 1.f, 1.f}; // pale violet, apart from the blue walls
} // namespace

// Replaces the default game, whose seed is fixed at 1, with a randomly seeded one.
void PzcmanBoard::Start() {
    m_game = ChaseGame(Maze(Maze::Standard()), Random::NextU32());
    if (game) game->SetStatus("");
    Layout();
}

Vector2 PzcmanBoard::ScreenCentre() const {
    return mazeRect ? mazeRect->ScreenRect().center() : Vector2(0.f);
}

void PzcmanBoard::Update() {
    if (!game) return;
    if (!game->finished()) {
        // Keys first, then a swipe anywhere on the screen.
        const struct {
            KeyCode a, b;
            Dir d;
        } keys[] = {{KeyCode::UpArrow, KeyCode::W, Dir::Up},
                    {KeyCode::LeftArrow, KeyCode::A, Dir::Left},
                    {KeyCode::DownArrow, KeyCode::S, Dir::Down},
                    {KeyCode::RightArrow, KeyCode::D, Dir::Right}};
        for (auto& k : keys)
            if (Input::GetKeyDown(k.a) || Input::GetKeyDown(k.b)) m_desired = k.d;
        PointerFrame p = ReadPointer();
        if (p.down) {
            m_pressed = true;
            m_pressAt = p.position;
        }
        if (m_pressed) {
            Vector2 d = p.position - m_pressAt;
            if (std::fabs(d.x) >= swipePixels || std::fabs(d.y) >= swipePixels) {
                // Screen y goes up; the maze's rows go down.
                m_desired = std::fabs(d.x) > std::fabs(d.y) ? (d.x > 0.f ? Dir::Right : Dir::Left)
                                                            : (d.y > 0.f ? Dir::Up : Dir::Down);
                m_pressAt = p.position; // a held finger can swipe again
            }
            if (p.up || !p.held) m_pressed = false;
        }
        m_game.SetDesired(m_desired);
        const int lives = m_game.lives(), level = m_game.level();
        m_game.Step(Time::deltaTime());
        if (m_game.lives() != lives || m_game.level() != level) m_desired = Dir::None;
        game->SetScore(m_game.score());
        game->SetStatus(m_game.ready() ? "READY!  Swipe or press an arrow to go" : "");
        if (m_game.won())
            game->Finish(true, "Maze cleared!",
                         "All " + std::to_string(ChaseGame::kLevels) + " levels eaten");
        else if (m_game.over())
            game->Finish(false, "Caught!", "Reached level " + std::to_string(m_game.level()));
        game->Report("level", std::to_string(m_game.level()));
        game->Report("lives", std::to_string(m_game.lives()));
        game->Report("dots_left", std::to_string(m_game.dotsLeft()));
    }
    Layout();
    bool finite = std::isfinite(m_game.runner().pos.x) && std::isfinite(m_game.runner().pos.y);
    for (const Chaser& c : m_game.chasers())
        finite = finite && std::isfinite(c.mover.pos.x) && std::isfinite(c.mover.pos.y);
    game->NoteFrame(finite);
}

void PzcmanBoard::Layout() {
    const Maze& maze = m_game.maze();
    const float h = static_cast<float>(maze.height());
    // Gives the tile's centre, measured up from the bottom edge. In a maze 21 rows high with
    // 30-pixel tiles, tile (0, 0) lands at (15, 615).
    auto toLocal = [&](Vector2 tile) {
        return Vector2{(tile.x + 0.5f) * tilePixels, (h - tile.y - 0.5f) * tilePixels};
    };
    // Dots are touched only when their count changes. The initial -1 matches no count, so the
    // first call sets them all.
    if (m_lastDots != m_game.dotsLeft()) {
        m_lastDots = m_game.dotsLeft();
        for (int y = 0; y < maze.height(); ++y)
            for (int x = 0; x < maze.width(); ++x) {
                size_t i = static_cast<size_t>(y * maze.width() + x);
                if (i < dots.size() && dots[i]) dots[i]->SetActive(m_game.DotAt({x, y}));
            }
    }
    if (runner) runner->anchoredPosition = toLocal(m_game.runner().pos);
    for (int i = 0; i < 4; ++i) {
        if (!chasers[i]) continue;
        const Chaser& c = m_game.chasers()[i];
        if (auto* rt = chasers[i]->GetComponent<RectTransform>()) rt->anchoredPosition = toLocal(c.mover.pos);
        // In the last 1.5 seconds the colour swaps every 0.2 seconds: 1.3 left gives a remainder
        // of 0.1 and white, 1.1 gives 0.3 and blue.
        bool flash = m_game.frightLeft() < 1.5f && std::fmod(m_game.frightLeft(), 0.4f) < 0.2f;
        chasers[i]->color =
            c.state == ChaserState::Frightened ? (flash ? Color::White() : kFrightened) : kChaserColours[i];
    }
    if (livesText) livesText->text = "Lives " + std::to_string(std::max(0, m_game.lives()));
    if (levelText)
        levelText->text =
            "Level " + std::to_string(m_game.level()) + " / " + std::to_string(ChaseGame::kLevels);
}

} // namespace minigames::pzcman
