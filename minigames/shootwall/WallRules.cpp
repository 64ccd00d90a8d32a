#include "minigames/shootwall/WallRules.h"

#include <algorithm>

#include <cmath>

namespace minigames::shootwall {

using eng::Vector2;
using eng::Vector3;

Vector3 KickVelocity(Vector2 drag) {
    float len = std::sqrt(drag.x * drag.x + drag.y * drag.y);
    if (!(len >= kMinDrag) || drag.y <= 0.f || !std::isfinite(len)) return Vector3(0.f);
    // Half of a full drag, 160 pixels, gives 20 m/s at 15 degrees; beyond 320 pixels nothing more
    // is gained.
    float power = std::min(len / kFullDrag, 1.f);
    float speed = 14.f + 12.f * power;                      // m/s
    float elevation = (5.f + 20.f * power) * eng::kDeg2Rad; // above the ground
    float yaw = std::atan2(drag.x, drag.y);                 // from straight at the wall
    yaw = std::fmax(-0.6f, std::fmin(0.6f, yaw));           // about 35 degrees either way
    float flat = speed * std::cos(elevation);
    return {flat * std::sin(yaw), speed * std::sin(elevation), flat * std::cos(yaw)};
}

bool PredictWallHit(const Vector3& spot, const Vector3& v, Vector2& hit, float& seconds, float wind) {
    if (!(v.z > 0.1f)) return false;
    const float t = (kKickDistance - kBallRadius - spot.z) / v.z;
    const float y = spot.y + v.y * t - 0.5f * kGravity * t * t;
    if (y < 0.f) return false; // bounces before the wall: it never reaches a target flying true
    hit = {spot.x + v.x * t + 0.5f * wind * t * t, y};
    seconds = t;
    return true;
}

float RoundWind(int level, float draw, bool right) {
    const float strength = (0.5f + 0.6f * static_cast<float>(level - 1)) * (0.6f + 0.8f * draw);
    return right ? strength : -strength;
}

Vector2 Target::At(float s) const {
    if (swing <= 0.f || period <= 0.f) return home;
    float a = 2.f * 3.14159265f * (s / period + phase);
    return {home.x + swing * std::sin(a), home.y};
}

std::vector<Target> LevelTargets(int level) {
    std::vector<Target> t{
        {{-3.2f, 1.2f}, 0.6f, 10}, {{3.2f, 1.2f}, 0.6f, 10}, {{-1.6f, 2.8f}, 0.45f, 20},
        {{1.6f, 2.8f}, 0.45f, 20}, {{0.f, 1.8f}, 0.35f, 30},
    };
    // Swing (metres either way) and period (seconds) by level; the last two shrink the targets.
    const float swings[kLevels] = {0.3f, 0.8f, 1.4f, 1.8f, 2.2f};
    const float periods[kLevels] = {7.f, 5.f, 3.f, 2.6f, 2.2f};
    const float sizes[kLevels] = {1.f, 1.f, 1.f, 0.85f, 0.75f};
    const int i = std::clamp(level, 1, kLevels) - 1;
    for (size_t k = 0; k < t.size(); ++k) {
        t[k].swing = swings[i];
        t[k].period = periods[i];
        t[k].phase = 0.2f * static_cast<float>(k);
        t[k].radius *= sizes[i];
    }
    return t;
}

int TargetHit(const std::vector<Target>& targets, Vector2 hit, float seconds) {
    for (size_t i = 0; i < targets.size(); ++i) {
        Vector2 d = hit - targets[i].At(seconds);
        // A 0.6 m target accepts centres up to 0.655 m away. The first match in list order wins.
        float reach = targets[i].radius + 0.5f * kBallRadius;
        if (d.x * d.x + d.y * d.y <= reach * reach) return static_cast<int>(i);
    }
    return -1;
}

} // namespace minigames::shootwall
