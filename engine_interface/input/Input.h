#pragma once
// Input as the game reads it: keys (held / went down / went up this frame), named axes,
// pointer position and buttons, touches and device acceleration. Devices (the app's SDL
// events, the on-screen joystick, a test script, an autoplayer) feed events in; the engine
// turns them into this frame's state at the start of the frame.
// Screen coordinates are pixels with the origin at the bottom-left corner, y up.
#include <array>
#include <bitset>
#include <map>
#include <string>
#include <vector>

#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace eng {

class GameObject;

// What one pointer (the mouse, or one finger) went down on: the interface's pointer routing
// keeps these between frames so a release can click, and a held widget knows it is held.
struct PointerPress {
    int pointer;             // finger id, or -1 for the mouse
    Ref<GameObject> pressed; // the object whose handler got the pointer down
};

enum class KeyCode : int {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    Mouse0,
    Mouse1,
    Mouse2,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.f};
    Vector2 deltaPosition{0.f};
    TouchPhase phase = TouchPhase::Began;
};

class InputState {
public:
    // --- Feeding (devices) ---
    void KeyEvent(KeyCode key, bool down);
    void PointerMove(const Vector2& screen);
    void PointerButton(int button, bool down); // 0 left, 1 right, 2 middle
    void TouchEvent(int fingerId, const Vector2& screen, TouchPhase phase);
    void SetAcceleration(const Vector3& a) { m_acceleration = a; }
    // A virtual axis source (the on-screen stick) adds its value to the keyboard's.
    void SetVirtualAxis(const std::string& axis, float value) { m_virtualAxes[axis] = value; }
    void SetScreenSize(int width, int height);
    void ReleaseAll();

    // --- Frame step (engine) ---
    void BeginFrame();

    // --- Reading (game) ---
    bool GetKey(KeyCode k) const { return m_held.test(Index(k)); }
    bool GetKeyDown(KeyCode k) const { return m_down.test(Index(k)); }
    bool GetKeyUp(KeyCode k) const { return m_up.test(Index(k)); }
    bool anyKey() const { return m_held.any(); }
    bool anyKeyDown() const { return m_down.any(); }
    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const { return GetAxis(name); }
    // The pointer as the game sees it: a press the interface took (see TakePointer) is left out
    // from the frame it went down to the frame it ends, so a tap on a button never also taps,
    // steers or drags what lies under it.
    bool GetMouseButton(int b) const { return GameButton(b) && GetKey(MouseKey(b)); }
    bool GetMouseButtonDown(int b) const { return GameButton(b) && GetKeyDown(MouseKey(b)); }
    bool GetMouseButtonUp(int b) const { return GameButton(b) && GetKeyUp(MouseKey(b)); }
    Vector2 mousePosition() const { return m_pointer; }
    Vector2 mouseDelta() const { return m_pointerDelta; }
    int touchCount() const { return static_cast<int>(m_gameTouches.size()); }
    Touch GetTouch(int i) const;
    const std::vector<Touch>& touches() const { return m_gameTouches; }
    Vector3 acceleration() const { return m_acceleration; }
    int screenWidth() const { return m_screenWidth; }
    int screenHeight() const { return m_screenHeight; }

    // Presses the interface is tracking (ui::RoutePointerEvents reads and writes them).
    std::vector<PointerPress>& pointerPresses() { return m_presses; }
    // The interface's side. Every finger and the mouse button 0 (pointer -1), taken or not.
    const std::vector<Touch>& allTouches() const { return m_touches; }
    struct ButtonEdges {
        bool held, down, up;
    };
    ButtonEdges AllMouseButton0() const {
        const size_t i = Index(KeyCode::Mouse0);
        return {m_held.test(i), m_down.test(i), m_up.test(i)};
    }
    // Whether the press of `pointer` that went down this frame is the interface's (it went down
    // on a widget): the game's reads leave it out until it ends.
    void TakePointer(int pointer, bool taken);
    bool PointerTaken(int pointer) const;
    static constexpr int kMousePointer = -1;

    // Pixels of pointer movement per unit of the "Mouse X"/"Mouse Y" axes.
    float mouseAxisPixelsPerUnit = 10.f;

private:
    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
    static bool ValidButton(int b) { return b >= 0 && b <= 2; }
    bool GameButton(int b) const { return ValidButton(b) && !(b == 0 && m_mouseTaken); }
    void RebuildGameTouches();
    static KeyCode MouseKey(int b) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + b); }

    std::bitset<kKeys> m_rawHeld, m_rawDown, m_rawUp; // accumulated since the last frame
    std::bitset<kKeys> m_held, m_down, m_up;          // this frame
    Vector2 m_rawPointer{0.f}, m_pointer{0.f}, m_lastPointer{0.f}, m_pointerDelta{0.f};
    struct RawTouch {
        int fingerId;
        Vector2 position;
        Vector2 start;
        TouchPhase phase;
        bool endedThisFrame;
        bool endPending; // ended before its start was seen: ends on the next frame
        TouchPhase endPhase;
    };
    std::vector<RawTouch> m_rawTouches;
    std::vector<Touch> m_touches;     // every finger
    std::vector<Touch> m_gameTouches; // the fingers the interface did not take
    std::vector<int> m_takenFingers;
    bool m_mouseTaken = false;
    std::map<int, Vector2> m_lastTouchPos;
    std::map<std::string, float> m_virtualAxes;
    Vector3 m_acceleration{0.f, 0.f, -1.f}; // in g; lying flat on a table, screen up
    int m_screenWidth = 1280, m_screenHeight = 720;
    std::vector<PointerPress> m_presses;
};

// Static view of the current engine's input.
struct Input {
    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    static bool anyKey();
    static bool anyKeyDown();
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);
    static bool GetMouseButton(int b);
    static bool GetMouseButtonDown(int b);
    static bool GetMouseButtonUp(int b);
    static Vector3 mousePosition(); // z is 0
    static int touchCount();
    static Touch GetTouch(int i);
    static Vector3 acceleration();
};

struct Screen {
    static int width();
    static int height();
};

} // namespace eng
