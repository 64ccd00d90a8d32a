#pragma once
// The slot machine's rules, free of any scene: three reel strips of symbols, the pay table, the
// payout of a line and the machine's long-run return to player, computed exactly by walking every
// combination of stops. A spin's stops are drawn uniformly from the seeded random source, so the
// return of the strips is the return of the game.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace minigames::slotmachine {

enum class Symbol : std::uint8_t { Cherry, Lemon, Orange, Plum, Bell, Bar, Seven };
inline constexpr int kSymbolCount = 7;
inline constexpr int kReels = 3;

const char* SymbolName(Symbol s);

using Strip = std::vector<Symbol>;
const std::array<Strip, kReels>& ReelStrips();

struct PayLine {
    std::string what;   // as the pay table on screen shows it
    int multiplier = 0; // times the stake
};
// The pay table, best line first.
const std::vector<PayLine>& PayTable();

// What a line of three pays, in multiples of the stake: three alike pay that symbol's line;
// otherwise cherries from the first reel pay (two in a row, or one).
int Payout(Symbol first, Symbol second, Symbol third);

// The return to player over every combination of stops: paid / staked, exactly.
struct Return {
    std::uint64_t paid = 0;   // stake units paid over all combinations
    std::uint64_t staked = 0; // one unit per combination
    double ratio() const { return staked ? static_cast<double>(paid) / static_cast<double>(staked) : 0.0; }
};
Return ReturnToPlayer(const std::array<Strip, kReels>& strips);

// The stakes a player picks from; the smallest is the least a spin takes.
inline constexpr std::array<int, 3> kStakes{10, 50, 100};

} // namespace minigames::slotmachine
