#include "shell/PrefsKeys.h"

#include <algorithm>

#include "engine_interface/prefs/PlayerPrefs.h"

namespace shell::prefs {

using eng::PlayerPrefs;

std::string ShopItemKey(int index) {
    return "shopItem-" + std::to_string(index);
}
std::string ShopFormationKey(int index) {
    return "shopFormation-" + std::to_string(index);
}
std::string RaceBestTimeKey(int laps) {
    return laps == 3 ? kRaceBestTime.name : "RaceBestTime-" + std::to_string(laps);
}
std::string HowToPlaySeenKey(const std::string& mode) {
    return "HowToPlaySeen-" + mode;
}

bool Has(IntKey key) {
    return PlayerPrefs::HasKey(key.name);
}
bool Has(StringKey key) {
    return PlayerPrefs::HasKey(key.name);
}
int Get(IntKey key) {
    return PlayerPrefs::GetInt(key.name, key.absent);
}
std::string Get(StringKey key) {
    return PlayerPrefs::GetString(key.name, key.absent);
}
void Set(IntKey key, int value) {
    PlayerPrefs::SetInt(key.name, value);
}
void Set(StringKey key, const std::string& value) {
    PlayerPrefs::SetString(key.name, value);
}

void WriteFirstStartProfile() {
    if (Has(kPlayerBaseInfo)) return;
    for (const IntValue& v : kFirstStartProfile)
        if (!Has(v.key)) Set(v.key, v.value);
    Set(kPlayerBaseInfo, kPlayerBaseInfoMarker);
    PlayerPrefs::Save();
}

int GetInRange(IntKey key, int lo, int hi, int fallback) {
    return PlayerPrefs::GetIntInRange(key.name, lo, hi, fallback);
}

int GetBestTime(IntKey key) {
    return GetInRange(key, 1, kBestTimeMaxMs, 0);
}

int GetRaceBestTime(int laps) {
    const std::string name = RaceBestTimeKey(laps);
    return GetBestTime(IntKey{name.c_str(), kRaceBestTimeAbsent});
}

void SetRaceBestTime(int laps, int ms) {
    Set(IntKey{RaceBestTimeKey(laps).c_str(), kRaceBestTimeAbsent}, ms);
}

int GetIndex(IntKey key, int count) {
    if (count <= 0) return 0;
    return PlayerPrefs::GetIntInRange(key.name, 0, count - 1, std::clamp(key.absent, 0, count - 1));
}

} // namespace shell::prefs
