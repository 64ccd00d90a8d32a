/*
 * Turns the engine's input into a PointerFrame for the boards, with the first touch taking
 * precedence over the mouse, and plays scripted gestures back into the same input. Tap, Drag and
 * Wait merely append to a queue; Step hands over one event per call, so gestures queued together
 * run one after another.
 */
#include "minigames/common/Pointer.h"

#include "engine_interface/core/Engine.h"
#include "minigames/common/MiniGame.h"

namespace minigames {

using namespace eng;

PointerFrame ReadPointer() {
    const InputState& in = Engine::Current().input();
    PointerFrame f;
    // Presses on the how-to-play card or the settings screen are theirs, not the board's.
    if (MiniGame::Held()) {
        f.position = in.touchCount() > 0 ? in.GetTouch(0).position : in.mousePosition();
        return f;
    }
    if (in.touchCount() > 0) {
        Touch t = in.GetTouch(0);
        f.position = t.position;
        f.down = t.phase == TouchPhase::Began;
        f.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A landing finger reports down and held together; a lifting one reports up with held
        // already false.
        f.held = !f.up;
        return f;
    }
    f.position = in.mousePosition();
    f.down = in.GetMouseButtonDown(0);
    f.held = in.GetMouseButton(0);
    f.up = in.GetMouseButtonUp(0);
    return f;
}

Vector2 ScreenCentre(const RectTransform& rect) {
    return rect.ScreenRect().center();
}

void PointerHand::Tap(Vector2 at) {
    m_queue.push_back({Event::Move, at});
    m_queue.push_back({Event::Down, at});
    m_queue.push_back({Event::Up, at});
}

void PointerHand::Drag(Vector2 from, Vector2 to, int steps) {
    m_queue.push_back({Event::Move, from});
    m_queue.push_back({Event::Down, from});
    // Starts at 1 because the press already sits at `from`: 4 steps move to 25, 50, 75 and 100
    // percent. With 0 steps the loop, and so the division, is skipped and the release jumps to
    // `to`.
    for (int i = 1; i <= steps; ++i)
        m_queue.push_back(
            {Event::Move, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))});
    m_queue.push_back({Event::Up, to});
}

void PointerHand::Wait(int frames) {
    for (int i = 0; i < frames; ++i)
        m_queue.push_back({Event::Idle, {0.f, 0.f}});
}

void PointerHand::Step() {
    if (m_queue.empty()) return;
    Event e = m_queue.front();
    m_queue.pop_front();
    InputState& in = Engine::Current().input();
    switch (e.kind) {
    case Event::Move:
        in.PointerMove(e.at);
        break;
    case Event::Down:
        in.PointerMove(e.at);
        in.PointerButton(0, true);
        break;
    case Event::Up:
        in.PointerMove(e.at);
        in.PointerButton(0, false);
        break;
    case Event::Idle:
        break;
    }
}

} // namespace minigames
