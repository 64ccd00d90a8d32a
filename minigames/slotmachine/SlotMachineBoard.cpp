#include "minigames/slotmachine/SlotMachineBoard.h"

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
Color ColorOf(Symbol s) {
    switch (s) {
    case Symbol::Cherry:
        return {0.85f, 0.12f, 0.2f, 1.f};
    case Symbol::Lemon:
        return {0.95f, 0.88f, 0.25f, 1.f};
    case Symbol::Orange:
        return {0.97f, 0.58f, 0.15f, 1.f};
    case Symbol::Plum:
        return {0.52f, 0.25f, 0.62f, 1.f};
    case Symbol::Bell:
        return {0.9f, 0.75f, 0.3f, 1.f};
    case Symbol::Bar:
        return {0.25f, 0.25f, 0.3f, 1.f};
    case Symbol::Seven:
        return {0.15f, 0.45f, 0.85f, 1.f};
    }
    return Color::White();
}
} // namespace

void SlotMachineBoard::Awake() {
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
    game->SetStatus("");
    Report();
}

void SlotMachineBoard::CashOut() {
    if (m_spinning || !game || game->finished()) return;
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
            const float len = static_cast<float>(ReelStrips()[r].size());
            if (m_spinTime >= spinSeconds + reelStagger * r) {
                m_shown[r] = static_cast<float>(m_stops[r]);
            } else {
                all = false;
                m_shown[r] = std::fmod(m_shown[r] + stopsPerSecond * Time::deltaTime(), len);
            }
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

void SlotMachineBoard::OutOfMoney(const std::string& detail) {
    game->Finish(false, "Out of money", detail);
    // Another session would end at once: only the way back is offered.
    if (game->againButton) game->againButton->gameObject().SetActive(false);
}

void SlotMachineBoard::Show() {
    const auto& strips = ReelStrips();
    for (int r = 0; r < kReels; ++r) {
        const int len = static_cast<int>(strips[r].size());
        const int at = static_cast<int>(std::floor(m_shown[r]));
        for (int row = 0; row < kRowsShown; ++row) {
            // Row 0 is above the line: the stop before.
            Symbol s = strips[r][((at + row - 1) % len + len) % len];
            Color c = ColorOf(s);
            // A winning line glows, pulsing towards white.
            if (row == 1 && m_winGlow > 0.f) {
                const float t = 0.5f + 0.5f * std::sin(m_winGlow * 12.f);
                c = Color(c.r + (1.f - c.r) * t * 0.7f, c.g + (1.f - c.g) * t * 0.7f,
                          c.b + (1.f - c.b) * t * 0.7f, 1.f);
            }
            if (tiles[r][row]) tiles[r][row]->color = c;
            if (labels[r][row]) labels[r][row]->text = SymbolName(s);
        }
    }
    if (stakeLabel) stakeLabel->text = "Stake " + std::to_string(stake());
    if (moneyText) moneyText->text = "Money " + std::to_string(keys::Get(keys::kMoney));
}

void SlotMachineBoard::Report() {
    if (!game) return;
    game->Report("spins", std::to_string(m_spins));
    game->Report("paid", std::to_string(m_paid));
    game->Report("staked", std::to_string(m_staked));
    game->Report("money", std::to_string(keys::Get(keys::kMoney)));
}

} // namespace minigames::slotmachine
