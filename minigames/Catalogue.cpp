#include "minigames/Catalogue.h"

#include <cctype>
#include <vector>

namespace minigames {

// The builders, each in its game's folder.
namespace slotmachine {
void BuildSlotMachine(eng::Scene& scene);
}
namespace shootwall {
void BuildShootWall(eng::Scene& scene);
}
namespace billard {
void BuildBillard(eng::Scene& scene);
}
namespace homelaybricks {
void BuildHomeLayBricks(eng::Scene& scene);
}
namespace unblockme {
void BuildUnblockMe(eng::Scene& scene);
}
namespace shootingbubble {
void BuildShootingBubble(eng::Scene& scene);
}
namespace checkers {
void BuildMenuCheckers(eng::Scene& scene);
}
namespace pzcman {
void BuildPzcman(eng::Scene& scene);
}

namespace {

namespace prefs = shell::prefs;
using shell::HowToPlayText;

// A card's texts; its mode and title come from the entry.
HowToPlayText Card(const char* keyboard, const char* mouse, const char* touch, const char* goal) {
    return HowToPlayText{"", "", keyboard, mouse, touch, goal};
}

std::vector<MiniGameEntry> Entries() {
    // Scene, title, spot, sign, glow, best-score key, card (keyboard, mouse, touch, goal), builder.
    std::vector<MiniGameEntry> games{
        {"SlotMachine",
         "Slot Machine",
         "SlotMachine",
         "SLOTS",
         {1.f, 0.85f, 0.2f, 1.f},
         prefs::kSlotMachineBest,
         Card("Space spins. Esc pauses.",
              "Click Spin; the stake button cycles 10, 50 and 100; Cash out ends the session.",
              "Tap Spin, the stake button and Cash out.",
              "Line up three alike on the middle line; the pay table shows what each line "
              "pays, times the stake."),
         slotmachine::BuildSlotMachine},
        {"ShootWall",
         "Shoot the Wall",
         "footballSpot",
         "FOOTBALL",
         {0.3f, 1.f, 0.4f, 1.f},
         prefs::kShootWallBest,
         Card("Esc pauses.",
              "Press below the wall and drag up: sideways aims, longer kicks harder and "
              "higher. Let go to kick.",
              "Swipe up from below the wall and lift your finger to kick.",
              "Hit the targets on the wall with ten balls a round; four hits move you on a "
              "level."),
         shootwall::BuildShootWall},
        {"Billard",
         "Eight Ball",
         "pool8",
         "POOL",
         {0.3f, 0.7f, 1.f, 1.f},
         prefs::kBillardBest,
         Card("Esc pauses.",
              "Press on the table, pull back from the cue ball and let go: the shot goes "
              "the other way, harder the further you pull.",
              "Touch the table, pull back from the cue ball and lift your finger.",
              "Pot your group (solids or stripes), then the black, before the computer "
              "does."),
         billard::BuildBillard},
        {"HomeLayBricks",
         "Lay the Bricks",
         "LayBricksSpot",
         "BRICKS",
         {1.f, 0.5f, 0.2f, 1.f},
         prefs::kHomeLayBricksBest,
         Card("Space drops the sliding brick. Esc pauses.", "Click on the field to drop the brick.",
              "Tap the field to drop the brick.",
              "Drop each brick onto the tower; whatever hangs over is cut off. Build as "
              "high as you can."),
         homelaybricks::BuildHomeLayBricks},
        {"UnblockMe",
         "Unblock Me",
         "UnBlockPathSpot",
         "UNBLOCK",
         {0.8f, 0.4f, 1.f, 1.f},
         prefs::kUnblockMeBest,
         Card("Esc pauses.", "Drag a block along its line (sideways or up and down).",
              "Slide a block with a finger along its line.",
              "Move the blocks out of the way and free the red block to the exit on the "
              "right, in as few moves as the par."),
         unblockme::BuildUnblockMe},
        {"ShootingBubble",
         "Bubble Shooter",
         "ballShooterSpot",
         "BUBBLES",
         {1.f, 0.35f, 0.6f, 1.f},
         prefs::kShootingBubbleBest,
         Card("Esc pauses.",
              "Press on the field and drag to aim (the guide shows the wall bounces); let "
              "go to shoot.",
              "Touch the field, drag to aim and lift your finger to shoot.",
              "Make groups of three or more alike to pop them; clear the field before it "
              "reaches the line."),
         shootingbubble::BuildShootingBubble},
        {"MenuCHECKERS",
         "Checkers",
         "CheackersSpot",
         "CHECKERS",
         {0.9f, 0.9f, 0.9f, 1.f},
         prefs::kMenuCHECKERSBest,
         Card("Esc pauses.", "Click one of your light pieces, then the square it ends on.",
              "Tap one of your light pieces, then the square it ends on.",
              "Take or block every dark piece. Captures are compulsory; a piece that "
              "reaches the far row is crowned."),
         checkers::BuildMenuCheckers},
        {"pzcman",
         "Maze Chase",
         "PacManSpot",
         "PAC",
         {1.f, 1.f, 0.3f, 1.f},
         prefs::kPzcmanBest,
         Card("Arrow keys or W A S D turn. Esc pauses.", "Drag across the maze to turn.",
              "Swipe in the direction to go.",
              "Eat every dot and keep clear of the four chasers; a big dot lets you eat them "
              "for a while."),
         pzcman::BuildPzcman},
    };
    for (MiniGameEntry& g : games) {
        g.card.mode = std::string(g.scene);
        g.card.title = std::string(g.title);
        for (char& c : g.card.title)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return games;
}

} // namespace

std::span<const MiniGameEntry> Catalogue() {
    static const std::vector<MiniGameEntry> games = [] {
        std::vector<MiniGameEntry> all = Entries();
        return all;
    }();
    // The cards join the shared lookup once (the pause panels find them by scene name).
    static const bool registered = [] {
        for (const MiniGameEntry& g : games)
            shell::RegisterHowToPlay(g.card);
        return true;
    }();
    (void)registered;
    return games;
}

const MiniGameEntry* FindMiniGame(std::string_view scene) {
    for (const MiniGameEntry& g : Catalogue())
        if (g.scene == scene) return &g;
    return nullptr;
}

const MiniGameEntry* FindMiniGameBySpot(std::string_view spot) {
    for (const MiniGameEntry& g : Catalogue())
        if (g.spot == spot) return &g;
    return nullptr;
}

} // namespace minigames
