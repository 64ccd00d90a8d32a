#include "minigames/slotmachine/SlotMachineBoard.h"

#include "minigames/slotmachine/SlotSymbols.h"

#include <cmath>

#include "engine_interface/core/Random.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/prefs/SaturatingAdd.h"
#include "shell/PrefsKeys.h"

namespace minigames::slotmachine {

using namespace eng;
namespace keys = shell::prefs;

namespace {
// `x` wrapped into [0, len).
float Wrap(float x, float len) {
    float w = std::fmod(x, len);
    return w < 0.f ? w + len : w;
}
} // namespace

void SlotMachineBoard::Awake() {
    RegisterSymbolSprites();
    // Started here without the menu: the profile's first-start money to play with.
    keys::WriteFirstStartProfile();
}

void SlotMachineBoard::Start() {
    // Leaving mid-spin settles the spin first: the stake was taken, so its pay comes too.
    if (game)
        game->onLeave = [self = Ref<SlotMachineBoard>(*this)] {
            if (self && self->m_spinning) self->Settle(/*leaving=*/true);
        };
    if (spinButton) spinButton->AddListener([this] { Spin(); });
    if (stakeButton) stakeButton->AddListener([this] { CycleStake(); });
    if (cashOutButton) cashOutButton->AddListener([this] { CashOut(); });
    for (int r = 0; r < kReels; ++r)
        m_shown[r] = static_cast<float>(r * 7 % ReelStrips()[r].size());
    if (game) game->SetStatus("Spin (or Space) to play; the stake comes from your money");
    if (keys::Get(keys::kMoney) < kStakes[0] && game)
        OutOfMoney("Win money in the other games and come back");
    Show();
    Report();
}

void SlotMachineBoard::CycleStake() {
    // The stake is locked during a spin because Settle multiplies by the stake as it stands then.
    if (m_spinning || (game && game->finished())) return;
    m_stakeIndex = (m_stakeIndex + 1) % static_cast<int>(kStakes.size());
    Show();
}

void SlotMachineBoard::Spin() {
    if (m_spinning || !game || game->finished()) return;
    int money = keys::Get(keys::kMoney);
    if (money < stake()) {
        game->SetStatus("Not enough money for a stake of " + std::to_string(stake()));
        return;
    }
    keys::Set(keys::kMoney, money - stake());
    PlayerPrefs::Save();
    m_staked = SaturatingAdd(m_staked, stake());
    game->SetScore(Profit());
    ++m_spins;
    for (int r = 0; r < kReels; ++r)
        m_stops[r] = Random::Range(0, static_cast<int>(ReelStrips()[r].size()));
    m_spinning = true;
    m_spinTime = 0.f;
    m_lineWon = false;
    game->SetStatus("");
    Report();
}

void SlotMachineBoard::CashOut() {
    if (m_spinning || !game || game->finished()) return;
    // Moves no money, as wins were paid in Settle. Paid 120 for 150 staked is a net of -30 and a
    // loss; breaking even is not a win either.
    int net = m_paid - m_staked;
    game->Finish(net > 0, net > 0 ? "You beat the machine!" : "Cashed out",
                 "Paid " + std::to_string(m_paid) + " for " + std::to_string(m_staked) + " staked in " +
                     std::to_string(m_spins) + " spins");
}

void SlotMachineBoard::Update() {
    if (!game) return;
    if (Input::GetKeyDown(KeyCode::Space) && !game->held()) Spin();
    if (m_spinning) {
        m_spinTime += Time::deltaTime();
        bool all = true;
        for (int r = 0; r < kReels; ++r) {
            const float left = StopTime(r) - m_spinTime;
            if (left <= 0.f) {
                m_shown[r] = static_cast<float>(m_stops[r]);
                continue;
            }
            all = false;
            // Stops still to pass: at full speed until the last stretch, then easing to rest on the
            // drawn stop.
            const float v = stopsPerSecond;
            const float still =
                left < slowSeconds ? v * left * left / (2.f * slowSeconds) : v * (left - slowSeconds * 0.5f);
            m_shown[r] =
                Wrap(static_cast<float>(m_stops[r]) - still, static_cast<float>(ReelStrips()[r].size()));
        }
        if (all) Settle(/*leaving=*/false);
    }
    m_winGlow = std::max(0.f, m_winGlow - Time::deltaTime());
    Show();
    game->NoteFrame(std::isfinite(m_shown[0]) && std::isfinite(m_shown[1]) && std::isfinite(m_shown[2]));
}

void SlotMachineBoard::OnDestroy() {
    // Any other way out mid-spin (the window closed): the pay still reaches the wallet.
    if (m_spinning) Settle(/*leaving=*/true);
}

void SlotMachineBoard::Settle(bool leaving) {
    m_spinning = false;
    const auto& strips = ReelStrips();
    int multiplier = Payout(strips[0][m_stops[0]], strips[1][m_stops[1]], strips[2][m_stops[2]]);
    int pay = multiplier * stake();
    int money = SaturatingAdd(keys::Get(keys::kMoney), pay);
    if (pay > 0) {
        keys::Set(keys::kMoney, money);
        PlayerPrefs::Save();
    }
    for (int r = 0; r < kReels; ++r)
        m_shown[r] = static_cast<float>(m_stops[r]);
    m_paid = SaturatingAdd(m_paid, pay);
    if (pay > 0) m_winGlow = 1.5f;
    m_lineWon = pay > 0;
    if (!game) return;
    game->SetScore(Profit());
    if (leaving) {
        Report();
        return;
    }
    game->SetStatus(pay > 0 ? "Pays " + std::to_string(pay) + "!" : "No win");
    Report();
    if (money < kStakes[0])
        OutOfMoney("Paid " + std::to_string(m_paid) + " in " + std::to_string(m_spins) + " spins");
}

// Uses game unchecked, so callers must make sure it is set.
void SlotMachineBoard::OutOfMoney(const std::string& detail) {
    game->Finish(false, "Out of money", detail);
    // Another session would end at once: only the way back is offered.
    if (game->againButton) game->againButton->gameObject().SetActive(false);
}

Symbol SlotMachineBoard::OnLine(int r) const {
    const auto& strip = ReelStrips()[r];
    const int len = static_cast<int>(strip.size());
    return strip[((static_cast<int>(std::lround(m_shown[r])) % len) + len) % len];
}

void SlotMachineBoard::Show() {
    const auto& strips = ReelStrips();
    // The window reaches half a gap short of the pitch over the outer rows.
    const float edge = 1.5f * symbolPitch - (symbolPitch - symbolSize) * 0.5f;
    for (int r = 0; r < kReels; ++r) {
        const int len = static_cast<int>(strips[r].size());
        const float at = std::floor(m_shown[r]);
        const float frac = m_shown[r] - at;
        for (int k = 0; k < kSymbolsPerReel; ++k) {
            Image* image = symbols[r][k].Get();
            if (!image) continue;
            // Higher stops sit above the line: the reel turns them down through the window.
            const int stop = static_cast<int>(at) + 2 - k;
            image->sprite = SymbolSprite(strips[r][((stop % len) + len) % len]);
            const float y = (2.f - static_cast<float>(k) - frac) * symbolPitch;
            const float top = std::min(y + symbolSize * 0.5f, edge),
                        bottom = std::max(y - symbolSize * 0.5f, -edge);
            auto* rect = image->GetComponent<RectTransform>();
            image->color.a = top - bottom >= 1.f ? 1.f : 0.f;
            if (!rect || top - bottom < 1.f) continue;
            rect->anchoredPosition = {0.f, (top + bottom) * 0.5f};
            rect->sizeDelta = {symbolSize, top - bottom};
        }
    }
    if (winLine) winLine->gameObject().SetActive(m_lineWon);
    // The frame pulses towards white while the win is fresh, then stays gold until the next spin;
    // the rows off a paying line darken so the line stands out.
    const float pulse = m_winGlow > 0.f ? 0.5f + 0.5f * std::sin(m_winGlow * 12.f) : 0.f;
    for (auto& rim : rimOfWinLine)
        if (rim) rim->color = Color(1.f, 0.8f + 0.2f * pulse, 0.1f + 0.9f * pulse, 1.f);
    for (auto& shade : offLineShades)
        if (shade) shade->color.a = m_lineWon ? 0.45f : 0.16f;
    if (stakeLabel) stakeLabel->text = "Stake " + std::to_string(stake());
    if (moneyText) moneyText->text = "Money " + std::to_string(keys::Get(keys::kMoney));
}

void SlotMachineBoard::Report() {
    // Start calls this without checking game, so the check is needed here.
    if (!game) return;
    game->Report("spins", std::to_string(m_spins));
    game->Report("paid", std::to_string(m_paid));
    game->Report("staked", std::to_string(m_staked));
    game->Report("money", std::to_string(keys::Get(keys::kMoney)));
}

} // namespace minigames::slotmachine
