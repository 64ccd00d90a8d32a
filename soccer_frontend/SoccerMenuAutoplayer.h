#pragma once
// Drives the soccer menu when the game runs with --autoplay: a few choices through the menu's own
// buttons (a league, a team each side, stadium, grass), then Play. Taps are one every
// `tapInterval` seconds of game time, so a run is repeatable.
#include <vector>

#include "engine_interface/core/Component.h"

namespace soccer_frontend {

class SoccerMenuAutoplayer : public eng::Component {
public:
    float tapInterval = 0.5f; // seconds between taps
    // Object names of the buttons tapped, in order.
    std::vector<const char*> script{"p1LeagueRight", "p1FlagRight", "p2FlagRight", "StadiumRight",
                                    "GrassRight",    "TimeLeft",    "PlayButton"};

    void Update() override;
    int taps() const { return m_taps; }

private:
    float m_wait = 1.f;
    std::size_t m_next = 0;
    int m_taps = 0;
};

} // namespace soccer_frontend
