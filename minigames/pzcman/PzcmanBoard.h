#pragma once
// The maze chase on screen: swipe (press, drag a little, let go or keep holding) or use the arrow
// keys / WASD to steer the runner; the turn is taken at the next junction that allows it. Lives
// and the level are shown beside the maze.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"
#include "minigames/common/MiniGame.h"
#include "minigames/pzcman/ChaseGame.h"

namespace minigames::pzcman {

class PzcmanBoard : public eng::Component {
public:
    eng::Ref<MiniGame> game;
    eng::Ref<eng::RectTransform> mazeRect;
    std::vector<eng::Ref<eng::GameObject>> dots; // by tile, y * width + x (empty where no dot)
    eng::Ref<eng::RectTransform> runner;
    std::array<eng::Ref<eng::Image>, 4> chasers;
    eng::Ref<eng::Text> livesText, levelText;
    float tilePixels = 30.f;  // reference pixels, as the maze is built
    float swipePixels = 24.f; // screen pixels a drag needs before it counts as a swipe

    void Start() override;
    void Update() override;

    const ChaseGame& chase() const { return m_game; }
    eng::Vector2 ScreenCentre() const;
    Dir desired() const { return m_desired; }

private:
    void Layout();

    ChaseGame m_game;
    Dir m_desired = Dir::None;
    bool m_pressed = false;
    eng::Vector2 m_pressAt{0.f};
    int m_lastDots = -1;
};

} // namespace minigames::pzcman
