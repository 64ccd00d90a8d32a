#pragma once
// Taps through the flick-soccer screens as a player would, by pointer only, for demonstrations and
// headless runs (`--scene Menu-cx --autoplay`): the main menu, the set-up (a team, a look at a
// locked formation, the shortest match, a pitch, start), the match (played by the match
// autoplayer) and back, the shoot-out and back, then the shop and a formation when the wallet
// allows. It survives the scene loads and reports the
// wallet, the wins and the scenes it saw in the summary line.
#include <string>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"

namespace flick {

class ScreensAutoplayer : public eng::Component {
public:
    float tapEvery = 0.4f;   // seconds between taps on a screen
    bool tournament = false; // plays a tournament through from its chart instead (Tournament-cx)

    void Update() override;
    const std::vector<std::string>& visited() const { return m_visited; }

private:
    void TapObject(const char* name);   // a 3D button, through the main camera
    void ClickWidget(const char* name); // an interface button
    void Press(eng::Vector2 at);
    void Report();

    std::vector<std::string> m_visited;
    std::string m_scene;
    float m_inScene = 0.f;
    int m_step = 0;
    int m_menuVisits = 0;
    int m_shopVisits = 0;
    bool m_down = false;
};

} // namespace flick
