#pragma once
// The player profile's preferences: the store (PrefsStore.h), where its file lives, and the
// process-wide facade that game code calls. The app opens one store at start-up and installs it;
// the frame loop calls PlayerPrefs::Store().CommitIfDirty() at the end of every frame and at quit;
// game logic calls PlayerPrefs::Save() right after changing money, rewards, purchases or
// tournament progress. Main thread only.
#include "engine_interface/prefs/PrefsStore.h"

#include <memory>
#include <string>

namespace eng {

// "$XDG_DATA_HOME/pocketarena/prefs.db" when XDG_DATA_HOME is an absolute path, else
// "$HOME/.local/share/pocketarena/prefs.db", else "prefs.db" next to the executable, else in the
// working folder.
std::string DefaultPrefsPath();

// The value of "--prefs PATH" or "--prefs=PATH" on the command line; "" when not given.
// A "--prefs" without a value gives "" too (and is logged).
std::string PrefsPathFromArgs(int argc, const char* const* argv);

// Forwards to the installed store; an in-memory one is created when none was installed.
struct PlayerPrefs {
    // Replaces the store (the old one commits what it still holds as it goes).
    // Installing null goes back to a fresh in-memory store on next use.
    static void Install(std::unique_ptr<PrefsStore> store);
    static PrefsStore& Store();

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int absent = 0);
    static float GetFloat(const std::string& key, float absent = 0.f);
    static std::string GetString(const std::string& key, const std::string& absent = "");
    // The stored int when it lies in lo..hi, else `fallback` (out of range: logged once per key).
    static int GetIntInRange(const std::string& key, int lo, int hi, int fallback);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    // Immediate commit, for money, rewards, purchases and tournament progress.
    static void Save();
};

} // namespace eng
