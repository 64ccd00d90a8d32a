#pragma once
// Flick soccer: table soccer with disc units flicked by drag and release.
//
// - playerController: the flick shot of a human side's unit (press, drag back, release), with the
//   drag visuals; mouseFollow keeps the drag helper under the pointer; BoardPointer routes the
//   pointer to the pressed unit; TeamsManager holds the team attributes.
// - PlayerAI: names, paints and glides the human sides into formation (or onto penalty spots).
// - PenaltyController: the shoot-out's kick record, lights and goal triggers.
// - FlickAutoplayer: plays the human sides through the pointer for demos, tests and benchmarks.
//
// The flow of a match (turns, clock, goals, end), the formation table and the computer opponent
// are the flick-soccer kit's (kits/Flick*.h), which knows nothing of this folder. The game
// configures the flow on the "GameController" object (mode, drag length, turn times, hooks for
// restarts) and its pieces read and write the flow's turn state through that object.
#include "flick_soccer/BoardPointer.h"
#include "flick_soccer/FlickAutoplayer.h"
#include "flick_soccer/PenaltyController.h"
#include "flick_soccer/PlayerAI.h"
#include "flick_soccer/TeamsManager.h"
#include "flick_soccer/mouseFollow.h"
#include "flick_soccer/playerController.h"
