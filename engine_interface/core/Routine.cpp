/*
 * Records in a coroutine's promise what it waits for, and resumes it from Advance once that wait
 * is over. One Advance call resumes a given routine at most once.
 */
#include "engine_interface/core/Routine.h"

#include "engine_interface/core/Engine.h"

namespace eng {

void WaitSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = Routine::Wait::Seconds;
    h.promise().until = Engine::Current().time().gameTime + static_cast<double>(seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = Routine::Wait::Frame;
    h.promise().frame = Engine::Current().time().frameCount;
}

bool Routine::Advance(Handle h, bool fixedPhase, double now, std::int64_t frame) {
    auto& p = h.promise();
    bool ready = false;
    switch (p.wait) {
    case Wait::None:
        ready = true;
        break;
    case Wait::Seconds:
        ready = !fixedPhase && now >= p.until;
        break;
    case Wait::Frame:
        // A wait begun in frame 10 ends in frame 11 at the earliest.
        ready = !fixedPhase && frame > p.frame;
        break;
    case Wait::Fixed:
        ready = fixedPhase;
        break;
    case Wait::Until:
        ready = !fixedPhase && p.predicate && p.predicate();
        break;
    case Wait::Child:
        // The innermost wait decides; when the nested routine finishes, its parent resumes within
        // this same call.
        if (!p.child || Advance(p.child, fixedPhase, now, frame)) {
            ready = true; // the nested routine ended: carry on after its co_await
        }
        break;
    }
    if (!ready) return false;
    // Cleared before the resume, because the resumed body records its next wait in these same
    // fields.
    p.wait = Wait::None;
    p.predicate = nullptr;
    p.child = {};
    h.resume();
    return h.done();
}

} // namespace eng
