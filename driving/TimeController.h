#pragma once
// The rewind of the player's car: while not rewinding it records the position and Euler angles
// of the object tagged "PlayerCar" every `keyframe` + 1 physics steps (at most 38 keyframes);
// rewinding plays them back in reverse, interpolated, until the record is used up.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace driving {

struct Keyframe {
    Keyframe(const eng::Vector3& p, const eng::Vector3& r) : position(p), rotation(r) {}
    eng::Vector3 position; // world, metres
    eng::Vector3 rotation; // local Euler angles, degrees
};

class TimeController : public eng::Component {
public:
    static constexpr size_t kCapacity = 38;

    std::vector<Keyframe> keyframes; // oldest first
    eng::Ref<eng::GameObject> player;
    bool isReversing = false;
    int keyframe = 15; // recording interval and interpolation length, physics steps
    int frameCounter = 0;
    int reverseCounter = 0;
    eng::Vector3 currentPosition{0.f}, previousPosition{0.f};
    eng::Vector3 currentRotation{0.f}, previousRotation{0.f};
    bool firstRun = true;

    // A new rewind loads its first segment at once, as the first one did: waiting for the old
    // counter would play the previous rewind's last segment again (the car jumps there and back).
    void ShiftTime() {
        if (!isReversing) firstRun = true;
        isReversing = true;
    }
    void RestorePositions();
    int rewinds() const { return m_rewinds; } // rewinds started, for the summary

    void Start() override;
    void FixedUpdate() override;

private:
    int m_rewinds = 0;
    bool m_wasReversing = false;
    int m_seenResets = 0; // the player's car's resets, last seen
};

} // namespace driving
