// Flags painted in code: the crescent-and-star emblem reads as a crescent and a star (on its disc
// where the flag has one), not as a plain disc.
#include <gtest/gtest.h>

#include <cmath>

#include "soccer_frontend/TeamPictures.h"

using namespace soccer_frontend;
using eng::Color;

namespace {

bool Same(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

} // namespace

TEST(FlagPainting, ACrescentAndStarShowTheMarkAndTheGroundInsideTheEmblem) {
    const Color red{0.8f, 0.1f, 0.1f, 1.f}, white = Color::White();
    struct Case {
        const char* what;
        Color mark, disc; // a clear disc: on the field itself
        float centre;     // share of the width the emblem sits at
    } cases[] = {{"on a white disc", red, white, 0.5f}, {"on the field", white, Color::Clear(), 0.42f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlagLook look{{red}, eng::StripeDirection::Horizontal, Emblem::CrescentStar, c.mark, c.disc};
        const auto t = PaintFlag("flag", look);
        const int w = t->width(), h = t->height();
        const Color ground = c.disc.a > 0.f ? c.disc : red;
        // Inside the emblem's circle both the mark and its ground show, each over a good share.
        const float cx = w * c.centre, cy = h * 0.5f, r = h * 0.22f;
        int marked = 0, grounded = 0, all = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                if (dx * dx + dy * dy > r * r) continue;
                ++all;
                const Color p = t->GetPixel(x, y);
                marked += Same(p, c.mark) ? 1 : 0;
                grounded += Same(p, ground) ? 1 : 0;
            }
        EXPECT_GT(marked, all / 6);
        EXPECT_GT(grounded, all / 6);
        EXPECT_TRUE(Same(t->GetPixel(1, 1), red)); // the corners stay the field
        EXPECT_TRUE(Same(t->GetPixel(w - 2, h - 2), red));
    }
}
