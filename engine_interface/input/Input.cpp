#include "engine_interface/input/Input.h"

#include <algorithm>

#include "engine_interface/core/Engine.h"

namespace eng {

void InputState::KeyEvent(KeyCode key, bool down) {
    size_t i = Index(key);
    // None and values outside the enum are dropped before they can index the bitsets.
    if (i == 0 || i >= kKeys) return;
    if (down) {
        // Only a change counts as an edge, so key-repeat events for a held key do not report it as
        // going down again.
        if (!m_rawHeld.test(i)) m_rawDown.set(i);
        m_rawHeld.set(i);
    } else {
        if (m_rawHeld.test(i)) m_rawUp.set(i);
        m_rawHeld.reset(i);
    }
}

void InputState::PointerMove(const Vector2& screen) {
    m_rawPointer = screen;
}

void InputState::PointerButton(int button, bool down) {
    if (ValidButton(button)) KeyEvent(MouseKey(button), down);
}

void InputState::TouchEvent(int fingerId, const Vector2& screen, TouchPhase phase) {
    auto it = std::find_if(m_rawTouches.begin(), m_rawTouches.end(),
                           [&](const RawTouch& t) { return t.fingerId == fingerId && !t.endedThisFrame; });
    if (phase == TouchPhase::Began || it == m_rawTouches.end()) {
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
            if (it == m_rawTouches.end()) return; // an end for a finger we never saw
        } else {
            // A move from an unknown finger also lands here and starts a touch, so the game sees
            // Began first.
            m_rawTouches.push_back(
                {fingerId, screen, screen, TouchPhase::Began, false, false, TouchPhase::Began});
            return;
        }
    }
    it->position = screen;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        if (it->phase == TouchPhase::Began) {
            // A tap shorter than a frame: report its start now and its end next frame.
            it->endPending = true;
            it->endPhase = phase;
            return;
        }
        it->phase = phase;
        it->endedThisFrame = true;
    } else if (it->phase != TouchPhase::Began) {
        // A touch not yet reported keeps Began even if it moves; otherwise the game would miss its
        // start. Its position is still updated.
        it->phase = TouchPhase::Moved;
    }
}

void InputState::SetScreenSize(int width, int height) {
    // At least 1, so that callers can divide by the size.
    m_screenWidth = std::max(1, width);
    m_screenHeight = std::max(1, height);
}

void InputState::ReleaseAll() {
    // Going through KeyEvent gives each held key its up edge in the next frame.
    for (size_t i = 1; i < kKeys; ++i)
        if (m_rawHeld.test(i)) KeyEvent(static_cast<KeyCode>(i), false);
    for (auto& t : m_rawTouches) {
        if (t.phase == TouchPhase::Began) {
            // A touch not yet reported still shows Began next frame, then Canceled in the one
            // after.
            t.endPending = true;
            t.endPhase = TouchPhase::Canceled;
        } else {
            t.phase = TouchPhase::Canceled;
            t.endedThisFrame = true;
        }
    }
}

void InputState::TakePointer(int pointer, bool taken) {
    if (pointer == kMousePointer) {
        m_mouseTaken = taken;
        return;
    }
    std::erase(m_takenFingers, pointer);
    if (taken) m_takenFingers.push_back(pointer);
    RebuildGameTouches();
}

bool InputState::PointerTaken(int pointer) const {
    if (pointer == kMousePointer) return m_mouseTaken;
    return std::find(m_takenFingers.begin(), m_takenFingers.end(), pointer) != m_takenFingers.end();
}

void InputState::RebuildGameTouches() {
    m_gameTouches.clear();
    for (const Touch& t : m_touches)
        if (!PointerTaken(t.fingerId)) m_gameTouches.push_back(t);
}

void InputState::BeginFrame() {
    // A taken press is given back once the frame of its end is over.
    const size_t mouse = Index(KeyCode::Mouse0);
    if (!m_held.test(mouse) || m_up.test(mouse)) m_mouseTaken = false;
    std::erase_if(m_takenFingers, [&](int finger) {
        auto t = std::find_if(m_touches.begin(), m_touches.end(),
                              [&](const Touch& touch) { return touch.fingerId == finger; });
        return t == m_touches.end() || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
    });

    // A key pressed and released between two frames still counts as down (and up) once.
    m_held = m_rawHeld | (m_rawDown & m_rawUp & ~m_rawHeld);
    m_down = m_rawDown;
    m_up = m_rawUp;
    m_rawDown.reset();
    m_rawUp.reset();
    // Keys that went down and up in the same gap are held this frame only.
    m_pointer = m_rawPointer;
    m_pointerDelta = m_pointer - m_lastPointer;
    m_lastPointer = m_pointer;

    m_touches.clear();
    for (auto& t : m_rawTouches) {
        Touch out;
        out.fingerId = t.fingerId;
        out.position = t.position;
        auto last = m_lastTouchPos.find(t.fingerId);
        out.deltaPosition = last != m_lastTouchPos.end() ? t.position - last->second : Vector2(0.f);
        out.phase = t.phase;
        if (out.phase == TouchPhase::Moved && out.deltaPosition == Vector2(0.f))
            out.phase = TouchPhase::Stationary;
        m_touches.push_back(out);
        m_lastTouchPos[t.fingerId] = t.position;
    }
    RebuildGameTouches();
    // Advance raw touches: ended ones go, begun ones become stationary.
    for (auto& t : m_rawTouches)
        if (t.endedThisFrame) m_lastTouchPos.erase(t.fingerId);
    m_rawTouches.erase(std::remove_if(m_rawTouches.begin(), m_rawTouches.end(),
                                      [](const RawTouch& t) { return t.endedThisFrame; }),
                       m_rawTouches.end());
    for (auto& t : m_rawTouches) {
        if (t.endPending) {
            t.phase = t.endPhase;
            t.endedThisFrame = true;
            t.endPending = false;
        } else {
            t.phase = TouchPhase::Stationary;
        }
    }
}

float InputState::GetAxis(const std::string& name) const {
    float v = 0.f;
    if (name == "Horizontal") {
        // Opposite keys cancel to 0, and two keys for the same direction still count once.
        if (GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D)) v += 1.f;
        if (GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A)) v -= 1.f;
    } else if (name == "Vertical") {
        if (GetKey(KeyCode::UpArrow) || GetKey(KeyCode::W)) v += 1.f;
        if (GetKey(KeyCode::DownArrow) || GetKey(KeyCode::S)) v -= 1.f;
    } else if (name == "Mouse X") {
        // Mouse axes return early, so they are neither clamped nor joined by a virtual axis: 25
        // pixels at 10 per unit gives 2.5.
        return m_pointerDelta.x / mouseAxisPixelsPerUnit;
    } else if (name == "Mouse Y") {
        return m_pointerDelta.y / mouseAxisPixelsPerUnit;
    }
    auto it = m_virtualAxes.find(name);
    if (it != m_virtualAxes.end()) v += it->second;
    // A held key plus a stick at 0.5 sums to 1.5 and is cut to 1. A name with no keys and no
    // virtual axis gives 0.
    return Clamp(v, -1.f, 1.f);
}

Touch InputState::GetTouch(int i) const {
    if (i < 0 || i >= touchCount()) return {};
    return m_gameTouches[static_cast<size_t>(i)];
}

// Looked up on each call, so the static functions follow whichever engine is current.
static InputState& In() {
    return Engine::Current().input();
}
bool Input::GetKey(KeyCode k) {
    return In().GetKey(k);
}
bool Input::GetKeyDown(KeyCode k) {
    return In().GetKeyDown(k);
}
bool Input::GetKeyUp(KeyCode k) {
    return In().GetKeyUp(k);
}
bool Input::anyKey() {
    return In().anyKey();
}
bool Input::anyKeyDown() {
    return In().anyKeyDown();
}
float Input::GetAxis(const std::string& n) {
    return In().GetAxis(n);
}
float Input::GetAxisRaw(const std::string& n) {
    return In().GetAxisRaw(n);
}
bool Input::GetMouseButton(int b) {
    return In().GetMouseButton(b);
}
bool Input::GetMouseButtonDown(int b) {
    return In().GetMouseButtonDown(b);
}
bool Input::GetMouseButtonUp(int b) {
    return In().GetMouseButtonUp(b);
}
Vector3 Input::mousePosition() {
    return Vector3(In().mousePosition(), 0.f);
}
int Input::touchCount() {
    return In().touchCount();
}
Touch Input::GetTouch(int i) {
    return In().GetTouch(i);
}
Vector3 Input::acceleration() {
    return In().acceleration();
}
int Screen::width() {
    return In().screenWidth();
}
int Screen::height() {
    return In().screenHeight();
}

} // namespace eng
