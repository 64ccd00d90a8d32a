#pragma once
// The slot machine on screen: three reels behind a window with the pay line across the middle,
// the pay table beside them, the stake and the profile's money. Spin (the button or Space) takes
// the stake from "money" at once, the reels run and stop one after the other on stops drawn from
// the seeded random source, and the line's pay goes back into "money" at once. "Cash out" ends the
// session; so does money that no longer covers the smallest stake. The score is the session's
// profit (paid less staked); a winning line glows. Leaving mid-spin settles the spin on the way out (the
// stake is gone, so the pay comes), and a store without a profile gets the first-start profile's money. Money
// adds saturate.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"
#include "minigames/common/MiniGame.h"
#include "minigames/slotmachine/SlotRules.h"

namespace minigames::slotmachine {

class SlotMachineBoard : public eng::Component {
public:
    static constexpr int kRowsShown = 3; // above the line, on it, below it
    // Pictures per reel: the rows shown and the one sliding in while the reel turns.
    static constexpr int kSymbolsPerReel = kRowsShown + 1;
    eng::Ref<MiniGame> game;
    // symbols[reel][k] shows the strip's stop floor(shown) + 2 - k; each slides down with the reel
    // and is cut to the window.
    std::array<std::array<eng::Ref<eng::Image>, kSymbolsPerReel>, kReels> symbols;
    float symbolSize = 130.f, symbolPitch = 144.f; // reference pixels; the window is three pitches tall
    eng::Ref<eng::Image> winLine;                  // the gold frame around the pay line, shown while it pays
    std::vector<eng::Ref<eng::Image>> rimOfWinLine, offLineShades; // the frame's bars; the rows off the line
    eng::Ref<eng::Button> spinButton, stakeButton, cashOutButton;
    eng::Ref<eng::Text> stakeLabel, moneyText;
    float spinSeconds = 0.9f;  // the first reel runs this long ...
    float reelStagger = 0.4f;  // ... and each next one this much longer
    float stopsPerSecond = 18; // how fast a running reel turns
    float slowSeconds = 0.6f;  // a reel eases from full speed to rest over this long before its stop

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Spin();
    void CycleStake();
    void CashOut();

    bool spinning() const { return m_spinning; }
    int stake() const { return kStakes[m_stakeIndex]; }
    int spins() const { return m_spins; }
    int paid() const { return m_paid; }
    int staked() const { return m_staked; }
    int Profit() const {
        return static_cast<int>(
            std::clamp<long long>(static_cast<long long>(m_paid) - m_staked, INT32_MIN, INT32_MAX));
    }
    bool lineGlows() const { return m_winGlow > 0.f; }
    const std::array<int, kReels>& stops() const { return m_stops; }
    // Where reel `r` stands, in stops along its strip (fractional while it turns).
    float shown(int r) const { return m_shown[r]; }
    bool reelStopped(int r) const { return !m_spinning || m_spinTime >= StopTime(r); }
    // The symbol on the pay line of reel `r` as drawn.
    Symbol OnLine(int r) const;

private:
    // The line's pay into the wallet; `leaving`: the player is on the way out (no end panel).
    void Settle(bool leaving);
    void OutOfMoney(const std::string& detail);
    void Show();
    void Report();
    float StopTime(int r) const { return spinSeconds + reelStagger * r; }

    int m_stakeIndex = 0;
    bool m_spinning = false;
    float m_spinTime = 0.f;
    std::array<int, kReels> m_stops{0, 0, 0};
    std::array<float, kReels> m_shown{0.f, 0.f,
                                      0.f}; // stop each reel shows on the line, fractional while running
    int m_spins = 0, m_paid = 0, m_staked = 0;
    float m_winGlow = 0.f;  // seconds the winning line still glows
    bool m_lineWon = false; // the last spin paid: its band stays until the next spin
};

} // namespace minigames::slotmachine
