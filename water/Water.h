#pragma once
// Boats and crates on waves. The scene's wave surface (kits/WaveSurface) gives the height of the
// water anywhere at any time; WaterFloat makes a body float on it; WaterBoat drives a floating
// hull with the keyboard or the on-screen keys. HarbourAutoplayer steers the boat round the
// basin through the same keys, HarbourStats watches every floating body for the headless
// summary, HarbourCamera follows the boat, HarbourMotorSound hums with its speed, HarbourSea
// switches calm and rough water (the pause is the shared one, shell/PauseMenu). FloatGizmos draws
// the floats' debug lines (G).
#include "water/FloatGizmos.h"
#include "water/HarbourAutoplayer.h"
#include "water/HarbourCamera.h"
#include "water/HarbourCourse.h"
#include "water/HarbourMotorSound.h"
#include "water/HarbourSea.h"
#include "water/HarbourStats.h"
#include "water/WaterBoat.h"
#include "water/WaterFloat.h"
