#pragma once
// The app shell: the long-lived game manager of the main menu and its small companions (scene
// switches for buttons, quitting on the back key, a faded scene switch, the achievements panel),
// and the table of every key the game keeps in the preferences store (PrefsKeys.h), which every
// mode reads and writes through.
#include "shell/AcheivementsManager.h"
#include "shell/BrivoGameManager.h"
#include "shell/DemoScript.h"
#include "shell/ExitScript.h"
#include "shell/LoadScene.h"
#include "shell/PrefsKeys.h"
