#include "kits/FreeCoins.h"

#include <charconv>
#include <cstdio>

#include "engine_interface/core/Time.h"
#include "engine_interface/core/WallClock.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/prefs/SaturatingAdd.h"
#include "engine_interface/ui/Ui.h"

namespace kits {

namespace {

// The stored time of the last payment; absent or unreadable counts as never.
std::optional<std::int64_t> LastPaid() {
    const std::string s = eng::PlayerPrefs::GetString(FreeCoins::kKey);
    std::int64_t v = 0;
    const auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || err != std::errc() || end != s.data() + s.size() || v < 0) return std::nullopt;
    return v;
}

} // namespace

std::int64_t FreeCoins::SecondsLeft() const {
    const auto last = LastPaid();
    if (!last) return 0;
    const std::int64_t now = eng::WallClock::NowSeconds();
    // A clock set back before the last payment waits a whole interval from now, not never.
    if (now < *last) return intervalSeconds;
    const std::int64_t left = *last + intervalSeconds - now;
    return left > 0 ? left : 0;
}

bool FreeCoins::Claim() {
    const auto last = LastPaid();
    const std::int64_t now = eng::WallClock::NowSeconds();
    if (last && now < *last) {
        eng::PlayerPrefs::SetString(kKey, std::to_string(now)); // the clock went back: start again from here
        eng::PlayerPrefs::Save();
        return false;
    }
    if (SecondsLeft() > 0) return false;
    eng::PlayerPrefs::SetInt("PlayerMoney",
                             eng::SaturatingAdd(eng::PlayerPrefs::GetInt("PlayerMoney"), bonus));
    eng::PlayerPrefs::SetString(kKey, std::to_string(now));
    eng::PlayerPrefs::Save();
    m_sinceRefresh = 1.f;
    return true;
}

std::string FreeCoins::LabelText() const {
    const std::int64_t left = SecondsLeft();
    if (left <= 0) return "FREE COINS";
    const std::int64_t minutes = (left + 59) / 60;
    char buf[32];
    // Hours and minutes, so four hours does not read as four minutes.
    std::snprintf(buf, sizeof buf, "NEXT IN %lldH %02lldM", static_cast<long long>(minutes / 60),
                  static_cast<long long>(minutes % 60));
    return buf;
}

void FreeCoins::Start() {
    m_sinceRefresh = 1.f;
}

void FreeCoins::Update() {
    // Once a second is often enough for a clock that shows minutes.
    m_sinceRefresh += eng::Time::unscaledDeltaTime();
    if (m_sinceRefresh < 1.f || !label) return;
    m_sinceRefresh = 0.f;
    if (auto* t = label->GetComponent<eng::TextMesh>()) t->text = LabelText();
}

} // namespace kits
