#pragma once
// Car driving. A race car is a body on four physics wheels with:
//
// - InputManager, the car's single source of steer, forward, backward, handbrake, boost and
//   reset: filled from the keyboard for a human, written by a driver component for a `bot`
//   (the keyboard is read there and nowhere else in this folder);
// - carController, the drivetrain and handling (engine rpm, gears, torque split, brakes,
//   friction reshaping, yaw torques, boost, burnout, reset key, stuck recovery);
// - the dashboard (speedoMeter, tachometer, NitrousBarScript), WheelSkid on each wheel feeding
//   the scene's one SkidmarkMesh, EngineSound, and RaceStats counting laps for the summary.
//
// The circuit is a TrackBuilder spline over the control points of the track object;
// CircuitFollowScript runs a target ahead along it, ObstacleGenerator/ObstacleDestroy put
// obstacles ahead of a car and clear those left behind, TimeController rewinds the player's car.
// RaceAutoplayer drives a car round the spline through its InputManager. RaceDirector runs the
// race (grid and lights, laps, order, finish, results and rewards), RaceHud shows the lap line,
// RaceMiniMap the field from above, CardHold stops the drive while the first-start card is
// open (the pause itself is the shared one); RaceReport and CourseReport
// (SummaryWriters, as the director) fill the headless summary when asked. CourseHud is the
// course's speed and pedal display.
//
// The "Course" car is the kit's ArcadeCarController driven by CarUserControl (buttons, way-points,
// rescues), with cameraController, configureVehicleSubsteps and Checkpoint beside it.
#include "driving/CarExtras.h"
#include "driving/CarUserControl.h"
#include "driving/CardHold.h"
#include "driving/CourseHud.h"
#include "driving/CourseReport.h"
#include "driving/Dashboard.h"
#include "driving/InputManager.h"
#include "driving/RaceAutoplayer.h"
#include "driving/RaceDirector.h"
#include "driving/RaceHud.h"
#include "driving/RaceMiniMap.h"
#include "driving/RaceReport.h"
#include "driving/RaceStats.h"
#include "driving/SkidMarks.h"
#include "driving/TimeController.h"
#include "driving/Track.h"
#include "driving/carController.h"
