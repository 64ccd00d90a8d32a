#pragma once
// SDL events into the engine's input layer: keys, mouse (pointer in drawable pixels, origin
// bottom-left), fingers as touches and the first finger as the pointer too, typed text into
// the focused input field, and device tilt from SDL's accelerometer where one exists, else
// from the keyboard: J / L tilt left / right (x -0.5 / +0.5), I / K tilt forward / back
// (y +0.5 / -0.5); at rest the device lies flat, screen up (0, 0, -1). The back key (Android)
// arrives as Escape.
#include <SDL.h>

#include <map>
#include <optional>

#include "engine_interface/core/Engine.h"
#include "engine_interface/input/Input.h"

namespace app {

class SdlInput {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Window size in SDL's units and the drawable size in pixels (they differ on high-DPI screens).
    void SetMetrics(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    void OpenAccelerometer();
    // Feeds one event; returns false for a quit request.
    bool Handle(const SDL_Event& e, eng::Engine& engine);
    // Before each frame: tilt, and the on-screen keyboard while an input field has focus.
    void BeforeFrame(eng::Engine& engine);

    // Times the window lost the keyboard focus (everything held was let go then).
    int focusLosses() const { return m_focusLosses; }

    // Gravity from a sensor SDL does not know (the browser's device motion), in g, in the axes of
    // SDL's accelerometer reading scaled by -1/g; once set it replaces the keyboard tilt.
    static void SetPlatformTilt(const eng::Vector3& tilt);

    static eng::KeyCode MapKey(SDL_Keycode key);
    static eng::Vector3 KeyboardTilt(const eng::InputState& input);

private:
    eng::Vector2 ToScreen(float windowX, float windowY) const;
    int FingerIndex(SDL_FingerID id, bool create);

    float m_scaleX = 1.f, m_scaleY = 1.f;
    int m_drawableW = 1280, m_drawableH = 720;
    std::map<SDL_FingerID, int> m_fingers; // SDL finger -> small touch id
    int m_pointerFinger = -1;              // the touch id that also drives the pointer
    SDL_Sensor* m_accelerometer = nullptr;
    int m_focusLosses = 0;
    bool m_textInput = true; // SDL starts with text input on; the first frame turns it off
};

} // namespace app
