#pragma once
// The on-screen joystick layer: a stick drawn at the bottom-left that the player drags with
// the mouse or a finger. Its position is written into the input layer as the "Horizontal" and
// "Vertical" virtual axes, which add to the keyboard's (so GetAxis answers for both). The
// JoystickSystem moves every stick once per frame after the every-frame hooks, from that
// frame's input, so every reader sees the same value from the next frame on, whatever the
// order the objects were made in. Headless runs and tests drag it through InputState.
#include <string>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Math.h"

namespace kits {

class Joystick : public eng::Component {
public:
    // Placement in reference pixels (1280x720, scaled like a canvas: eng::ui::ReferenceScale),
    // from the bottom-left corner of the screen to the centre of the stick's base.
    eng::Vector2 center{170.f, 170.f};
    float radius = 110.f;                            // reference pixels the handle travels to reach 1
    eng::Vector2 referenceResolution{1280.f, 720.f}; // the reference screen it scales from
    float handleRadius = 48.f;                       // reference pixels, drawing only
    // The player's touch size (0.6..1.6): the stick and its distance from the corner grow by it,
    // on top of center and radius (which layouts keep writing as built).
    float touchScale = 1.f;
    float grabRadiusScale = 1.4f; // a press this many radii from the centre takes the stick
    float deadZone = 0.05f;       // 0..1: smaller deflections read as 0
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    bool visible = true; // drawn by the app
    eng::Color baseColor{1.f, 1.f, 1.f, 0.25f};
    eng::Color handleColor{1.f, 1.f, 1.f, 0.6f};

    eng::Vector2 value() const { return m_value; } // -1..1 on each axis, length at most 1
    bool dragging() const { return m_source != Source::None; }
    // Screen pixels (origin bottom-left) for drawing and for tests.
    eng::Vector2 CenterOnScreen() const;
    float RadiusOnScreen() const;
    eng::Vector2 HandleOnScreen() const { return CenterOnScreen() + m_value * RadiusOnScreen(); }

    // Reads this frame's pointer and touches, moves the stick, writes the axes.
    void Process(eng::InputState& input);
    void Release(eng::InputState& input);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class Source { None, Mouse, Touch };
    void SetValue(eng::InputState& input, eng::Vector2 screen);

    Source m_source = Source::None;
    int m_fingerId = -1;
    eng::Vector2 m_value{0.f};
};

class JoystickSystem : public eng::EngineSystem {
public:
    void AdvanceFrame(float dt) override;
    std::vector<Joystick*> sticks; // non-owning; sticks add and remove themselves
};

} // namespace kits
