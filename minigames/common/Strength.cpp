#include "minigames/common/Strength.h"

#include "engine_interface/prefs/PlayerPrefs.h"

namespace minigames {

const char* StrengthName(Strength s) {
    switch (s) {
    case Strength::Easy:
        return "easy";
    case Strength::Hard:
        return "hard";
    case Strength::Normal:
        break;
    }
    return "normal";
}

std::string StrengthKey(std::string_view scene) {
    return std::string(scene) + "Strength";
}

Strength StoredStrength(std::string_view scene) {
    const int v = eng::PlayerPrefs::GetInt(StrengthKey(scene), static_cast<int>(Strength::Normal));
    return v >= 0 && v < kStrengthCount ? static_cast<Strength>(v) : Strength::Normal;
}

void StoreStrength(std::string_view scene, Strength s) {
    eng::PlayerPrefs::SetInt(StrengthKey(scene), static_cast<int>(s));
}

} // namespace minigames
