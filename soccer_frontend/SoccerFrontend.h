#pragma once
// The soccer front end: what surrounds the 11-a-side match. MatchManager is the match scene's
// presenter (set-up from the stored choices, the statistics and result panels, the crowd, the
// rewards); TeamTables holds the six team tables with their flags and crests painted in code;
// MatchRules keeps the presenter's rules that need no scene (outfit clash, team names, the
// statistics rows, the rewards, safe stored indices), so tests check them directly.
#include "soccer_frontend/MatchManager.h"
#include "soccer_frontend/MatchRules.h"
#include "soccer_frontend/TeamPictures.h"
#include "soccer_frontend/TeamTables.h"
#include "soccer_frontend/UsefulMethods.h"
