#pragma once
// What keeps the ball and the controlled player readable on any screen:
// - BallLook draws the ball at least kMinBallPixels across (at a 720-pixel-high screen; in
//   proportion on others) however far the camera is, with a round shadow on the grass under it;
//   only the drawn sphere and shadow grow, never the ball that plays;
// - EdgePointer keeps a marker on screen: when its target (the ball, the controlled player's
//   ring) is off screen or behind the camera, a labelled pointer sits at the screen's edge in
//   its direction; when it (or that pointer) lies under one of the on-screen controls (the stick,
//   the action buttons, the mini-map), the pointer sits just above that control;
// - OnTheBanks keeps a player drawn whole beyond the lines: the grass banks at the foot of the
//   stands rise at 45 degrees, and a player that runs onto one (after a ball over a line, or to
//   take a throw-in) has its drawn parts lifted onto the slope instead of sunk inside it with
//   only its number showing. Only the drawing moves; the player's place and body stay.
#include <vector>

#include <string>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"
#include "kits/Joystick.h"

namespace soccer_frontend {

class BallLook : public eng::Component {
public:
    static constexpr float kMinBallPixels = 12.f; // at a screen 720 pixels high
    eng::Ref<eng::GameObject> look;               // scene: the drawn sphere (a child of the ball)
    eng::Ref<eng::GameObject> shadow;             // scene: the disc on the grass (a root object)
    float diameter = 0.22f;                       // metres: the ball's true size
    float groundHeight = 1.45f;                   // the grass, for the shadow

    // How much bigger than true the ball is drawn: 1 when it is already big enough on screen.
    static float DrawScale(float diameter, float depth, float fieldOfViewDegrees, float screenHeight);

    void LateUpdate() override;
};

class EdgePointer : public eng::Component {
public:
    eng::Ref<eng::GameObject> target;                 // scene: what is pointed at
    eng::Ref<eng::RectTransform> pointer;             // scene: the pointer (anchored at the canvas centre)
    eng::Ref<eng::Canvas> canvas;                     // scene: the canvas it is drawn on
    float marginPixels = 40.f;                        // reference pixels from the screen edge
    std::vector<eng::Ref<eng::RectTransform>> covers; // scene: controls drawn over the pitch
    eng::Ref<kits::Joystick> stick;                   // scene: the on-screen stick (its square covers too)

    // Where on the screen (pixels, origin bottom-left) the pointer of a target projected to
    // `screen` (z: depth; behind the camera when negative) goes, or nothing when the target is on
    // the screen already.
    static bool PointerAt(eng::Vector3 screen, eng::Vector2 screenSize, float margin, eng::Vector2& at);
    // Where the pointer goes when the on-screen point `screen` lies under one of `covers`
    // (screen rectangles): `lift` pixels above that cover's top, level with the point (below its
    // bottom for a cover in the top half of a screen `screenHeight` high, such as the score strip);
    // false when no cover hides it.
    static bool AboveCover(eng::Vector2 screen, const std::vector<eng::Rect>& covers, float lift,
                           eng::Vector2& at, float screenHeight = 0.f);

    void LateUpdate() override;
};

class OnTheBanks : public eng::Component {
public:
    // Scene: where the banks' slopes start and how high they rise (metres, on the ground plane).
    float footX = 42.f;      // the side banks, beyond x = +-footX
    float footNorth = 72.5f; // behind the +z goal line
    float footSouth = -73.f; // behind the -z goal line
    float top = 3.f;

    // How far above the grass the bank's surface lies at `at` (0 on the pitch, up to `top`).
    float Rise(const eng::Vector3& at) const;

    void Start() override;
    void LateUpdate() override;

private:
    std::vector<eng::Ref<eng::GameObject>> m_drawn; // the children with something drawn
    std::vector<float> m_baseHeights;               // their own heights on the grass
};

} // namespace soccer_frontend
