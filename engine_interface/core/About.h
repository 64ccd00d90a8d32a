#pragma once
// core/: what every other folder builds on. Objects (GameObject, Transform) own components
// (Component, with the hooks the frame loop calls); the Scene owns the objects; anything else
// holds generation-checked Ref handles (Ref.h). Engine.h writes the frame order down once and
// runs it: input, starts, fixed steps (where the physics system steps), updates, timed calls
// (Timers.h), stepped routines (Routine.h), late updates, destroys, preferences commit.
// Time.h carries the clocks game logic reads instead of the wall clock; Log.h the one log.
//
// The engine pause: Time::SetPaused(true) stops game time, physics steps, timed calls, and the
// Update/LateUpdate hooks, routines and animation of every component that did not opt in with
// SetProcessMode(ProcessMode::Always) (the interface that runs a pause: pause panels, the
// settings screen, help cards). Opted-in hooks read the unscaled frame time from Time::deltaTime();
// buttons' handlers run regardless (pointer events are routed every frame); a scene load clears
// the pause. A mode does not build a pause of its own: shell::BuildPauseMenu (shell/PauseMenu.h)
// gives the panel, the II button and the back key. The time scale is for slow motion only.
// core/ includes nothing from the other engine folders but input/ (the engine samples it).
