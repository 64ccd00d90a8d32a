#pragma once
// The pointer as the boards read it: where it went down, where it is and where it went up this
// frame, in screen pixels, from the mouse or the first finger. And the autoplayers' hand: a
// small queue of presses, moves and releases fed into the same input a player's pointer feeds.
#include <deque>

#include "engine_interface/core/Math.h"
#include "engine_interface/ui/Ui.h"

namespace minigames {

struct PointerFrame {
    bool down = false; // went down this frame
    bool held = false;
    bool up = false; // went up this frame
    eng::Vector2 position{0.f};
};

PointerFrame ReadPointer();

// The centre of a widget on screen.
eng::Vector2 ScreenCentre(const eng::RectTransform& rect);

class PointerHand {
public:
    // A press and release at one point, a frame apart.
    void Tap(eng::Vector2 at);
    // A press at `from`, a move in `steps` frames to `to`, and the release there.
    void Drag(eng::Vector2 from, eng::Vector2 to, int steps);
    void Wait(int frames);
    bool Busy() const { return !m_queue.empty(); }
    // Feeds the next queued event into the engine's input; call once per frame.
    void Step();

private:
    struct Event {
        enum Kind { Move, Down, Up, Idle } kind;
        eng::Vector2 at;
    };
    std::deque<Event> m_queue;
};

} // namespace minigames
