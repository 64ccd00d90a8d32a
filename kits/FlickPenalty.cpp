#include "kits/FlickPenalty.h"

#include <algorithm>
#include <cmath>

#include "engine_interface/core/Random.h"
#include "kits/FlickBoard.h"

namespace kits::penalty {

namespace {

struct KeeperStrength {
    float read;      // chance to read the kick
    float far;       // chance that a guessed dive goes full stretch (else a short one)
    float stretch;   // the full dive's reach (m)
    float shortDive; // the short one's
    float delay;     // reaction (s)
    float seconds;   // dive length (s)
};

KeeperStrength Keeper(int strength) {
    switch (std::clamp(strength, 0, 2)) {
    case 0:
        return {0.f, 0.4f, 0.5f, 0.3f, 0.3f, 0.6f}; // small, slow dives: a shot near a post beats it
    case 1:
        return {0.05f, 0.6f, kDiveReach, kNearDive, 0.15f, 0.4f};
    default:
        return {0.3f, 0.8f, kDiveReach, kNearDive, 0.08f, 0.3f};
    }
}

} // namespace

float KickSpeed(float impulse) {
    return 6.f + 0.36f * std::clamp(impulse, 0.f, 45.f);
}

bool CrossingY(eng::Vector2 from, eng::Vector2 dir, float lineX, float& y) {
    const float dx = lineX - from.x;
    if (dir.x * dx <= 1e-6f) return false;
    y = from.y + dir.y * dx / dir.x;
    return true;
}

eng::Vector2 Turned(eng::Vector2 dir, float degrees) {
    const float a = degrees * eng::kDeg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    return {dir.x * c - dir.y * s, dir.x * s + dir.y * c};
}

Dive ChooseDive(int strength, float keeperY, float passY) {
    const KeeperStrength k = Keeper(strength);
    Dive d;
    d.delay = k.delay;
    d.seconds = k.seconds;
    if (eng::Random::Range(0.f, 1.f) < k.read) {
        d.targetY = keeperY + std::clamp(passY - keeperY, -k.stretch, k.stretch);
        return d;
    }
    // A guess: a side (or, now and then, staying up), and how far.
    const float side = eng::Random::Range(0.f, 1.f);
    if (side < 0.1f) {
        d.targetY = keeperY;
        return d;
    }
    const float reach = eng::Random::Range(0.f, 1.f) < k.far ? k.stretch : k.shortDive;
    d.targetY = keeperY + (side < 0.55f ? -reach : reach);
    return d;
}

float DiveY(const Dive& dive, float fromY, float t) {
    if (t <= dive.delay) return fromY;
    const float s = dive.seconds > 0.f ? std::clamp((t - dive.delay) / dive.seconds, 0.f, 1.f) : 1.f;
    const float e = s * (2.f - s); // fast off the line, slowing into the stretch
    return fromY + (dive.targetY - fromY) * e;
}

float KickerAimOffset(int strength) {
    const float lo[] = {0.6f, 1.1f, 1.6f};
    const float hi[] = {2.2f, 2.4f, 2.5f};
    const int s = std::clamp(strength, 0, 2);
    const float side = eng::Random::Range(0, 2) == 0 ? -1.f : 1.f;
    return side * eng::Random::Range(lo[s], hi[s]);
}

float KickerAimError(int strength) {
    const float e[] = {3.f, 2.f, 1.2f};
    return e[std::clamp(strength, 0, 2)];
}

float KickerSpeed(int strength) {
    const float lo[] = {10.f, 12.f, 14.f};
    return eng::Random::Range(lo[std::clamp(strength, 0, 2)], 17.f);
}

float PersonAimError(float aimFigure) {
    return std::max(0.3f, 1.2f - 0.15f * aimFigure);
}

} // namespace kits::penalty
