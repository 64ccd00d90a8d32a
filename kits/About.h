#pragma once
// kits/: ready-made pieces the modes share, built on the engine layer alone: the on-screen
// joystick (it writes the "Horizontal" and "Vertical" virtual axes into the input state),
// the screen fade used around scene loads, and the advert banner's stand-in; and the flick
// board's kit (Flick*: the game flow, formations, goals, the felt, the tournament, and the
// computer side, which plans its match shots on a scratch copy of the board, FlickBoardSim,
// through FlickLookAhead). A mode uses a kit by adding its component in a scene builder; kits
// never include game code.
