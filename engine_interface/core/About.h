#pragma once
// core/: what every other folder builds on. Objects (GameObject, Transform) own components
// (Component, with the hooks the frame loop calls); the Scene owns the objects; anything else
// holds generation-checked Ref handles (Ref.h). Engine.h writes the frame order down once and
// runs it: input, starts, fixed steps (where the physics system steps), updates, timed calls
// (Timers.h), stepped routines (Routine.h), late updates, destroys, preferences commit.
// Time.h carries the clocks game logic reads instead of the wall clock; Log.h the one log.
// core/ includes nothing from the other engine folders but input/ (the engine samples it).
