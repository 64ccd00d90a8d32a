#include "engine_interface/prefs/PlayerPrefs.h"

#include "engine_interface/core/ExecutableFolder.h"
#include "engine_interface/core/Log.h"

#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <unistd.h>

namespace eng {
namespace {

constexpr const char* kGameFolder = "pocketarena";
constexpr const char* kFileName = "prefs.db";

// A function-local static is built on the first call, so use during another file's static
// initialisation still finds a valid pointer.
std::unique_ptr<PrefsStore>& Installed() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    // No usable $HOME (services, stripped environments): ask the password database.
    char buf[4096];
    passwd pw{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with found left null, hence both tests. pw_dir points into
    // buf, so it must be copied into the returned string here.
    if (::getpwuid_r(::getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return "";
}

} // namespace

std::string DefaultPrefsPath() {
    // XDG: a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/" + kGameFolder + "/" + kFileName;
    if (const std::string home = HomeFolder(); !home.empty())
        return home + "/.local/share/" + kGameFolder + "/" + kFileName;
    return ExecutableFolder() + kFileName;
}

std::string PrefsPathFromArgs(int argc, const char* const* argv) {
    std::string path;
    for (int i = 1; i < argc; ++i) {
        if (!argv[i]) continue;
        const std::string arg = argv[i];
        if (arg == "--prefs") {
            // Whatever follows is taken as the path, even another option, and ++i keeps it from
            // being parsed again.
            if (i + 1 < argc && argv[i + 1] && argv[i + 1][0] != '\0')
                path = argv[++i];
            else
                Log("Preferences: --prefs needs a file path; ignoring it");
        } else if (arg.rfind("--prefs=", 0) == 0) {
            // The last option wins: "--prefs a --prefs=b" gives "b", and a bare "--prefs=" clears
            // an earlier path.
            path = arg.substr(std::strlen("--prefs="));
        }
    }
    return path;
}

void PlayerPrefs::Install(std::unique_ptr<PrefsStore> store) {
    Installed() = std::move(store);
}

// The reference is good only until the next Install, which destroys the store behind it.
PrefsStore& PlayerPrefs::Store() {
    auto& store = Installed();
    if (!store) store = PrefsStore::OpenInMemory();
    return *store;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
int PlayerPrefs::GetInt(const std::string& key, int absent) {
    return Store().GetInt(key, absent);
}
float PlayerPrefs::GetFloat(const std::string& key, float absent) {
    return Store().GetFloat(key, absent);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& absent) {
    return Store().GetString(key, absent);
}
int PlayerPrefs::GetIntInRange(const std::string& key, int lo, int hi, int fallback) {
    return Store().GetIntInRange(key, lo, hi, fallback);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
void PlayerPrefs::Save() {
    Store().Commit();
}

} // namespace eng
