#pragma once
// Car driving. A race car is a body on four physics wheels with:
//
// - InputManager, the car's single source of steer, forward and backward: filled from the
//   keyboard axes or the tilt for a human, written by a driver component for a `bot`;
// - carController, the drivetrain and handling (engine rpm, gears, torque split, brakes,
//   friction reshaping, yaw torques, boost, burnout, reset key, stuck recovery);
// - the dashboard (speedoMeter, tachometer, NitrousBarScript), WheelSkid on each wheel feeding
//   the scene's one SkidmarkMesh, EngineSound, and RaceStats counting laps for the summary.
//
// The circuit is a TrackBuilder spline over the control points of the track object;
// CircuitFollowScript runs a target ahead along it, ObstacleGenerator/ObstacleDestroy put
// obstacles ahead of a car and clear those left behind, TimeController rewinds the player's car.
// RaceAutoplayer drives a car round the spline through its InputManager.
//
// The "Course" car is the kit's ArcadeCarController driven by CarUserControl (buttons, way-points,
// rescues), with cameraController, configureVehicleSubsteps and Checkpoint beside it.
#include "driving/CarExtras.h"
#include "driving/CarUserControl.h"
#include "driving/Dashboard.h"
#include "driving/InputManager.h"
#include "driving/RaceAutoplayer.h"
#include "driving/RaceStats.h"
#include "driving/SkidMarks.h"
#include "driving/TimeController.h"
#include "driving/Track.h"
#include "driving/carController.h"
