#pragma once
// input/: InputState turns device events (the app's window, the on-screen joystick, a test
// script, an autoplayer) into this frame's held / went-down / went-up state when the engine
// begins a frame. It also keeps which widget each pointer went down on, for ui/'s routing,
// so two engines in one process never share a press, and which presses the interface took: those
// the game's pointer reads leave out until they end.
