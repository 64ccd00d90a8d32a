#pragma once
// The 11-a-side match engine. One scene ("Match", laid out in scenes/) holds the pieces:
//
// - InGameState_Script, on the main camera, is the referee: the match state machine (walk-out,
//   kick-off, open play, celebration, end, and the restarts), the score and the sanity check
//   that brings back a ball which left the playable volume.
// - SoccerBallController, on the ball, is the hub between the controls and the players: it reads
//   the joystick axes and the pass, shoot and tackle buttons, keeps who holds the ball and carries
//   it, picks the human-side player under control and the computer side's chasers.
// - SoccerPlayerController, on each of the twenty outfield players, is the player: human control
//   for the selected one, a small state machine (home, chase, support, attack, pass, shoot) for
//   the rest, and the contact rules by which players take the ball and duel for it.
// They steer each other by writing each other's public fields (states, the ball's owner); the
// last writer in a frame wins. Restarts and keepers join the match flow at its two seams
// (InGameState_Script::RunRestart and SetKeeperState).
//
// Around them: MatchStats counts what happened for the headless summary, MatchAutoplayer plays
// the human side through the joystick and buttons, ButtonKeyBinding lets desktop keys press the
// buttons, and MatchViewCamera is a plain broadcast view.
#include "soccer/ButtonKeyBinding.h"
#include "soccer/GoalKeeper_State.h"
#include "soccer/InGameState.h"
#include "soccer/InGameState_Script.h"
#include "soccer/MatchAutoplayer.h"
#include "soccer/MatchStats.h"
#include "soccer/MatchViewCamera.h"
#include "soccer/Player_State.h"
#include "soccer/SoccerBallController.h"
#include "soccer/SoccerPlayerController.h"
