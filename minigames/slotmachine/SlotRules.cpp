/*
 * Scores a spin from fixed tables. Letter strings become reel strips, Payout turns three symbols
 * into a multiple of the stake, and PayTable lists the same multipliers as text for display.
 * ReturnToPlayer runs Payout over the full product of the strips, so a change to a strip or a
 * multiplier moves its result. The strips and the pay table are built on first use and then shared
 * by reference.
 */
#include "minigames/slotmachine/SlotRules.h"

namespace minigames::slotmachine {

namespace {
constexpr int kThreeAlike[kSymbolCount] = {50, 10, 16, 20, 40, 80, 200}; // by Symbol
constexpr int kTwoCherries = 5;
constexpr int kOneCherry = 2;

// Letters outside the cases become Seven, so the 'S' in the strips needs no case of its own, and a
// mistyped letter adds a top-paying stop instead of failing.
Strip Parse(const char* s) {
    Strip out;
    for (; *s; ++s) {
        switch (*s) {
        case 'C':
            out.push_back(Symbol::Cherry);
            break;
        case 'L':
            out.push_back(Symbol::Lemon);
            break;
        case 'O':
            out.push_back(Symbol::Orange);
            break;
        case 'P':
            out.push_back(Symbol::Plum);
            break;
        case 'B':
            out.push_back(Symbol::Bell);
            break;
        case 'R':
            out.push_back(Symbol::Bar);
            break;
        default:
            out.push_back(Symbol::Seven);
            break;
        }
    }
    return out;
}
} // namespace

const char* SymbolName(Symbol s) {
    // Indexed by the enum's value, so the names must stay in the order of Symbol.
    static const char* names[kSymbolCount] = {"Cherry", "Lemon", "Orange", "Plum", "Bell", "BAR", "7"};
    return names[static_cast<int>(s)];
}

const std::array<Strip, kReels>& ReelStrips() {
    // Twenty stops a reel: lemons common, one seven each.
    static const std::array<Strip, kReels> strips{
        Parse("CLOPLBOLRPLOSLCPOBLR"),
        Parse("LCOPLBORLPOLSBLPORCL"),
        Parse("OLPBLOCRLPOLSLBOPLRL"),
    };
    return strips;
}

const std::vector<PayLine>& PayTable() {
    static const std::vector<PayLine> table = [] {
        std::vector<PayLine> t;
        const Symbol order[] = {Symbol::Seven, Symbol::Bar,    Symbol::Cherry, Symbol::Bell,
                                Symbol::Plum,  Symbol::Orange, Symbol::Lemon};
        for (Symbol s : order) {
            std::string n = SymbolName(s);
            t.push_back({n + " " + n + " " + n, kThreeAlike[static_cast<int>(s)]});
        }
        t.push_back({"Cherry Cherry any", kTwoCherries});
        t.push_back({"Cherry any any", kOneCherry});
        return t;
    }();
    return table;
}

int Payout(Symbol a, Symbol b, Symbol c) {
    // Tested first so that three cherries pay 50 and not the 5 of two. Cherry, Lemon, Cherry pays
    // 2, and Lemon, Cherry, Cherry pays 0.
    if (a == b && b == c) return kThreeAlike[static_cast<int>(a)];
    if (a == Symbol::Cherry && b == Symbol::Cherry) return kTwoCherries;
    if (a == Symbol::Cherry) return kOneCherry;
    return 0;
}

Return ReturnToPlayer(const std::array<Strip, kReels>& strips) {
    Return r;
    for (Symbol a : strips[0])
        for (Symbol b : strips[1])
            for (Symbol c : strips[2]) {
                // With the strips above this adds up to 7264 paid over 20 * 20 * 20 = 8000 staked,
                // a ratio of 0.908.
                r.paid += static_cast<std::uint64_t>(Payout(a, b, c));
                ++r.staked;
            }
    return r;
}

} // namespace minigames::slotmachine
