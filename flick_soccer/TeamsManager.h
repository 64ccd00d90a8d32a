#pragma once
// The fixed table of flick-soccer team attributes: power scales a launch, time lengthens a turn,
// aim sizes the aim arrow, and the lock state is only logged by the configuration screen.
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
};

} // namespace flick
