#pragma once
// How strong the computer side plays: chosen in the soccer menu and stored ("SoccerStrength":
// 0 easy, 1 normal, 2 hard). The same rules hold for both sides; the strength sets how far each
// side's shots, passes and crosses stray from their aim (the computer's the less, the human
// side's the more, the harder it is), how hard the computer's players are to beat in a duel and
// how often they slide in, how far each keeper reaches, and where the computer shoots
// from. A match with a strength also plays the rules that send the ball out of play as a real one
// does: clearances into touch, crosses, goal kicks to a wing, parries and thrown throw-ins.
#include <array>

namespace soccer {

enum class Strength : int { Easy = 0, Normal = 1, Hard = 2 };
inline constexpr int kStrengthCount = 3;

struct StrengthRules {
    const char* name;             // "easy", "normal", "hard"
    float shotErrorDegrees;       // a computer shot leaves up to this far either side of its aim
    float passErrorDegrees;       // and a computer pass
    float duelBonus;              // added to a computer player's strength in a contact duel
    float humanShotErrorDegrees;  // a human side's shot strays up to this far: the harder, the more
    float humanPassErrorDegrees;  // and its pass
    float slidesPerSecond;        // how often a computer chaser within reach of the holder slides in
    bool clearsIntoTouch = false; // a defender passing under pressure in its own half clears wide
    // The upward speed of a shot strays up to this far either way, m/s, so shots go over the bar
    // as well as wide: a computer shot about 7 m/s (4..10 with none), a human one about 5.
    float shotLiftError = 0.f;
    float humanShotLiftError = 0.f;
    // A cross or long pass lands up to this share of its length short or long.
    float crossLengthError = 0.f;
    float humanCrossLengthError = 0.f;
    // A keeper gets a hand to a ball coming at its goal this far from its body, metres (beyond
    // what its body touches): the computer side's keeper, and the human side's.
    float keeperReach = 0.f;
    float humanKeeperReach = 0.f;
    // A computer holder shoots from this far out of the goal it attacks, metres, inside the
    // width of the box (with none it shoots from 20 m).
    float shootsFrom = 0.f;
    // The computer's holder: it runs at this share of its pace, passes once it has had the ball
    // this many seconds whatever its role (0: only a midfielder's or defender's timer), and this
    // is taken off its strength when it shields the ball in a contact duel.
    float carrierPace = 1.f;
    float carrierPassAfter = 0.f;
    float shieldLoss = 0.f;
};

inline constexpr std::array<StrengthRules, kStrengthCount> kStrengthRules{{
    {"easy", 30.f, 12.f, 0.3f, 10.f, 8.f, 4.f, true, 4.f, 1.f, 0.35f, 0.15f, 0.4f, 1.5f, 20.f, 0.7f, 3.f,
     0.6f},
    {"normal", 24.f, 6.f, 0.9f, 50.f, 14.f, 4.f, true, 3.f, 2.5f, 0.25f, 0.25f, 2.f, 0.8f, 24.f},
    {"hard", 6.f, 4.f, 3.5f, 60.f, 40.f, 14.f, true, 0.5f, 8.f, 0.15f, 0.35f, 4.5f, 0.f, 34.f, 1.5f},
}};

// The strikes and duels exactly as the rules give them (no stray, no bonus): a flow whose
// strength was never chosen (the training pitch, a bare flow) plays these.
inline constexpr StrengthRules kExactRules{"exact", 0.f, 0.f, 0.f, 0.f, 0.f, 0.f};

inline const StrengthRules& RulesOf(Strength s) {
    const int i = static_cast<int>(s);
    return kStrengthRules[static_cast<std::size_t>(i >= 0 && i < kStrengthCount ? i : 1)];
}

} // namespace soccer
