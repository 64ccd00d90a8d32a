#pragma once
// kits/: ready-made pieces the modes share, built on the engine layer alone: the on-screen
// joystick (it writes the "Horizontal" and "Vertical" virtual axes into the input state),
// the screen fade used around scene loads, and the advert banner's stand-in. A mode uses a
// kit by adding its component in a scene builder; kits never include game code.
