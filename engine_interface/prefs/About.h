#pragma once
// prefs/: the player profile's preferences. PrefsStore keeps the key -> value table in memory
// and writes what changed in one SQLite transaction (PrefsDatabase), into the file PrefsFiles
// names and PrefsFileLock guards; PlayerPrefs is the facade game code calls. The frame loop
// commits at the end of each frame; money and rewards commit at once.
