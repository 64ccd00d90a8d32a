#pragma once
// The bubble shooter on screen: press anywhere on the field and drag to aim (the dotted guide
// shows the flight with its wall bounces), let go to shoot. Popped bubbles score 10 each, fallen
// ones 20. The game is played in kLevels levels: each starts with a few more rows, pushes a new
// row in from the ceiling every ShotsPerRow() shots (fewer as the levels rise) until its rows
// are spent, and is won by clearing the field; clearing the last level wins the game.
#include <algorithm>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"
#include "minigames/common/MiniGame.h"
#include "minigames/shootingbubble/BubbleGrid.h"

namespace minigames::shootingbubble {

class BubbleBoard : public eng::Component {
public:
    static constexpr int kLevels = 5;
    int level() const { return m_level; }
    int rowsLeft() const { return m_rowsLeft; } // rows still to push in this level
    int ShotsPerRow() const { return std::max(2, 7 - m_level); }
    static constexpr int kGuideDots = 40;
    eng::Ref<MiniGame> game;
    eng::Ref<eng::RectTransform> field;
    std::vector<eng::Ref<eng::Image>> cells; // kRows * kCols, row-major
    std::vector<eng::Ref<eng::RectTransform>> guide;
    eng::Ref<eng::Image> flying, loaded, next;
    float unitPixels = 48.f; // reference pixels per unit, as the field is built
    float shotSpeed = 22.f;  // units per second
    int startRows = 5;

    void Start() override;
    void Update() override;

    const BubbleGrid& grid() const { return m_grid; }
    int loadedColour() const { return m_loaded; }
    int shots() const { return m_shots; }
    bool inFlight() const { return m_flying; }
    eng::Vector2 Launcher() const; // units
    eng::Vector2 ToScreen(eng::Vector2 units) const;
    eng::Vector2 ToUnits(eng::Vector2 screen) const;
    // Starts a shot along a direction in units (as a release does); false when not ready.
    bool Shoot(eng::Vector2 direction);

private:
    void StartLevel(int level);
    int m_level = 1;
    int m_rowsLeft = 0;
    int m_levelShots = 0;
    void Land();
    int DrawColour();
    void Layout();

    BubbleGrid m_grid;
    int m_loaded = 1, m_next = 1;
    int m_shots = 0;
    bool m_aiming = false;
    eng::Vector2 m_aim{0.f, -1.f};
    bool m_flying = false;
    std::vector<eng::Vector2> m_path;
    float m_travelled = 0.f; // units along the path
    int m_flyingColour = 0;
};

} // namespace minigames::shootingbubble
