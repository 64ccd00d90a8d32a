#pragma once
// How the team pictures look, and painting them in code: a world team's flag (stripes and one
// emblem) and a club's crest (a two-colour shield with the club's initial). The pictures are
// registered in the texture library under the team's picture name, which is also the team's name.
#include <memory>
#include <string>
#include <vector>

#include "engine_interface/core/Math.h"
#include "engine_interface/render/Texture.h"
#include "engine_interface/render/TexturePainter.h"

namespace soccer_frontend {

enum class Emblem {
    None,
    Disc,        // a disc in the middle
    SplitDisc,   // a disc, upper half `emblem`, lower half `emblem2`
    NordicCross, // a cross shifted to the hoist, `emblem2` inside when given a border
    CentreCross, // a centred cross from edge to edge
    ShortCross,  // a centred cross standing free on the field
    Saltire,     // a diagonal cross
    HoistTriangle,
    Canton,  // a rectangle in the upper hoist corner
    Diamond, // a rhombus with a disc of `emblem2`
    // A crescent opening to the fly with a five-pointed star in its mouth; on a centred disc of
    // `emblem2` when given, else a little towards the hoist.
    CrescentStar,
};

struct FlagLook {
    std::vector<eng::Color> stripes;
    eng::StripeDirection direction = eng::StripeDirection::Horizontal;
    Emblem emblem = Emblem::None;
    eng::Color emblemColor = eng::Color::White();
    eng::Color emblem2 = eng::Color::Clear(); // clear: not drawn
};

enum class CrestPattern { Plain, Stripes, Band, Halves, Chevron };

struct CrestLook {
    eng::Color primary;
    eng::Color secondary;
    CrestPattern pattern = CrestPattern::Plain;
};

inline constexpr int kFlagWidth = 96, kFlagHeight = 64; // texels, 3:2
inline constexpr int kCrestSize = 64;                   // texels, square with a clear rim

std::shared_ptr<eng::Texture2D> PaintFlag(const std::string& name, const FlagLook& look);
// `initial` is drawn in the pixel font on the shield.
std::shared_ptr<eng::Texture2D> PaintCrest(const std::string& name, const CrestLook& look, char initial);

} // namespace soccer_frontend
