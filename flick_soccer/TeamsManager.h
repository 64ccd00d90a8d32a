#pragma once
// The fixed table of flick-soccer team attributes: power scales a launch, time lengthens a turn,
// aim sizes the aim arrow, and the lock state is only logged by the configuration screen.
#include <string>

#include "engine_interface/core/Math.h"

namespace flick {

class TeamsManager {
public:
    static int teams; // 11; nothing reads it

    // x power, y time, z aim, w lock state for team identifiers 0..31; (3, 3, 0, 1) for any other.
    static eng::Vector4 getTeamSettings(int _teamID);
    // The launch multiplier of a team's power figure, and of a team: 1 + power / 35.
    static float LaunchFactor(float power) { return 1.f + power / 35.f; }
    static float PowerFactor(int teamID) { return LaunchFactor(getTeamSettings(teamID).x); }
    // The teams the shop sells (item "shopItem-<100 + team>"): locked in the set-up until bought.
    static constexpr int kSoldTeams[] = {4, 8, 14};
    static constexpr int kTeamItemBase = 100;
    static constexpr int kTeamPrice = 400;
    static bool ForSale(int teamID);
    static bool Playable(int teamID); // free, or bought
    // The team's name, shown in the set-up, the match and the tournament.
    static std::string Name(int teamID);
};

} // namespace flick
