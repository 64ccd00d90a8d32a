#include "soccer_frontend/TeamPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace soccer_frontend {
namespace {

using eng::Color;
using eng::Texture2D;

bool Visible(const Color& c) {
    return c.a > 0.f;
}

void FillDisc(Texture2D& t, float cx, float cy, float r, Color upper, Color lower) {
    // The casts truncate, so the box is padded by one texel on each side; the distance test on
    // texel centres then decides what is painted.
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
        for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            if (dx * dx + dy * dy <= r * r) t.SetPixel(x, y, dy >= 0.f ? upper : lower);
        }
}

void Cross(Texture2D& t, int cx, int cy, int half, Color c) {
    t.FillRect(0, cy - half, t.width(), 2 * half, c);
    t.FillRect(cx - half, 0, 2 * half, t.height(), c);
}

void Saltire(Texture2D& t, int half, Color c) {
    const float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            // On a 96 x 64 flag x = 48 maps to u = 32, the middle row, so both diagonals meet in
            // the centre.
            const float u = x / w * h; // square the flag so both diagonals are alike
            if (std::abs(u - y) <= half || std::abs(u - (h - 1 - y)) <= half) t.SetPixel(x, y, c);
        }
}

// A crescent (the outer circle less one shifted to the fly) and a five-pointed star in its mouth,
// sized by `s` (the radius the crescent's outer circle fits in) round (cx, cy).
void CrescentStar(Texture2D& t, float cx, float cy, float s, Color c) {
    const float outer = s * 0.75f, inner = s * 0.6f;
    const float ox = cx - s * 0.12f, ix = cx + s * 0.05f;
    const float sx = cx + s * 0.3f, tip = s * 0.3f, notch = tip * 0.4f;
    float px[10], py[10];
    for (int k = 0; k < 10; ++k) {
        const float a = 3.14159265f + static_cast<float>(k) * 3.14159265f / 5.f; // a tip to the hoist
        const float r = k % 2 ? notch : tip;
        px[k] = sx + r * std::cos(a);
        py[k] = cy + r * std::sin(a);
    }
    auto inStar = [&](float x, float y) {
        bool in = false;
        for (int i = 0, j = 9; i < 10; j = i++)
            if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i])
                in = !in;
        return in;
    };
    for (int y = static_cast<int>(cy - s) - 1; y <= static_cast<int>(cy + s) + 1; ++y)
        for (int x = static_cast<int>(cx - s) - 1; x <= static_cast<int>(cx + s) + 1; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            const float dox = fx - ox, dix = fx - ix, dy = fy - cy;
            const bool crescent = dox * dox + dy * dy <= outer * outer && dix * dix + dy * dy > inner * inner;
            if (crescent || inStar(fx, fy)) t.SetPixel(x, y, c);
        }
}

void Emblems(Texture2D& t, const FlagLook& look) {
    const int w = t.width(), h = t.height();
    const Color c = look.emblemColor;
    switch (look.emblem) {
    case Emblem::None:
        return;
    case Emblem::Disc:
        FillDisc(t, w * 0.5f, h * 0.5f, h * 0.2f, c, c);
        return;
    case Emblem::SplitDisc:
        FillDisc(t, w * 0.5f, h * 0.5f, h * 0.25f, c, Visible(look.emblem2) ? look.emblem2 : c);
        return;
    case Emblem::NordicCross:
        Cross(t, w * 3 / 8, h / 2, h / 8 + 1, c);
        if (Visible(look.emblem2)) Cross(t, w * 3 / 8, h / 2, h / 16, look.emblem2);
        return;
    case Emblem::CentreCross:
        Cross(t, w / 2, h / 2, h / 10, c);
        return;
    case Emblem::ShortCross:
        t.FillRect(w / 2 - h / 4, h / 2 - h / 12, h / 2, h / 6, c);
        t.FillRect(w / 2 - h / 12, h / 2 - h / 4, h / 6, h / 2, c);
        return;
    case Emblem::Saltire:
        Saltire(t, h / 10, c);
        return;
    case Emblem::HoistTriangle:
        for (int y = 0; y < h; ++y) {
            const int reach = static_cast<int>((h / 2.f - std::abs(y + 0.5f - h / 2.f)) * 0.9f);
            t.FillRect(0, y, reach, 1, c);
        }
        return;
    case Emblem::Canton:
        t.FillRect(0, h / 2, w * 2 / 5, h / 2, c);
        if (Visible(look.emblem2)) FillDisc(t, w / 5.f, h * 0.75f, h / 10.f, look.emblem2, look.emblem2);
        return;
    case Emblem::Diamond:
        for (int y = 0; y < h; ++y) {
            const float k = 1.f - std::abs(y + 0.5f - h / 2.f) / (h * 0.42f);
            if (k <= 0.f) continue;
            const int half = static_cast<int>(k * w * 0.42f);
            t.FillRect(w / 2 - half, y, 2 * half, 1, c);
        }
        if (Visible(look.emblem2)) FillDisc(t, w * 0.5f, h * 0.5f, h * 0.2f, look.emblem2, look.emblem2);
        return;
    case Emblem::CrescentStar:
        if (Visible(look.emblem2)) {
            FillDisc(t, w * 0.5f, h * 0.5f, h * 0.25f, look.emblem2, look.emblem2);
            CrescentStar(t, w * 0.5f, h * 0.5f, h * 0.22f, c);
        } else {
            CrescentStar(t, w * 0.42f, h * 0.5f, h * 0.3f, c);
        }
        return;
    }
}

// Half-width of the shield at row y (0 at the bottom tip): straight sides over the upper 55 %,
// then a curve down to the point.
int ShieldHalfWidth(int y, int size) {
    const float full = size * 0.42f;
    const float straightFrom = size * 0.42f;
    if (y >= straightFrom) return static_cast<int>(full);
    const float k = y / straightFrom;
    // For the crest's 57 rows, row 24 and above give 23, row 6 gives 11 and row 0 gives 0, so the
    // lowest row paints nothing.
    return static_cast<int>(full * std::sqrt(std::max(0.f, k)));
}

} // namespace

std::shared_ptr<Texture2D> PaintFlag(const std::string& name, const FlagLook& look) {
    auto t = eng::TexturePainter::Flag(name, look.stripes, look.direction, kFlagWidth, kFlagHeight);
    Emblems(*t, look);
    return t;
}

std::shared_ptr<Texture2D> PaintCrest(const std::string& name, const CrestLook& look, char initial) {
    const int n = kCrestSize;
    auto t = std::make_shared<Texture2D>(name, n, n, Color::Clear());
    t->repeat = false;
    const Color rim{0.08f, 0.08f, 0.1f, 1.f};
    const int top = n - 4, bottom = 3, cx = n / 2;
    for (int y = bottom; y < top; ++y) {
        const int half = ShieldHalfWidth(y - bottom, top - bottom);
        for (int x = cx - half; x < cx + half; ++x) {
            const bool edge = x < cx - half + 2 || x >= cx + half - 2 || y >= top - 2 || y < bottom + 2;
            Color c = look.primary;
            switch (look.pattern) {
            case CrestPattern::Plain:
                break;
            case CrestPattern::Stripes:
                // Adding 64 keeps the dividend positive: division rounds towards zero, so negative
                // offsets would make a double-width stripe at the centre. x = cx gives 64 / 6 =
                // 10, primary; x = cx + 2 gives 11, secondary.
                if (((x - cx + 64) / 6) % 2) c = look.secondary;
                break;
            case CrestPattern::Band:
                if (std::abs(y - n / 2) < n / 10) c = look.secondary;
                break;
            case CrestPattern::Halves:
                if (x >= cx) c = look.secondary;
                break;
            case CrestPattern::Chevron:
                // The band's middle is at y = 48 on the centre line and y = 28 sixteen texels out,
                // so the chevron points up.
                if (std::abs(std::abs(x - cx) - (top - y) * 0.8f + n * 0.15f) < n * 0.08f) c = look.secondary;
                break;
            }
            t->SetPixel(x, y, edge ? rim : c);
        }
    }
    // The initial on a small plate so it reads on every pattern.
    const int scale = 3;
    const std::string letter(1, initial);
    const int lw = eng::TexturePainter::TextWidth(letter, scale);
    const int lh = eng::TexturePainter::kGlyphHeight * scale;
    const int lx = cx - lw / 2, ly = n / 2 - lh / 2;
    // The plate leaves 3 texels around the letter and has to go down before it.
    t->FillRect(lx - 3, ly - 3, lw + 6, lh + 6, rim);
    eng::TexturePainter::DrawText(*t, lx, ly, letter, Color::White(), scale);
    return t;
}

} // namespace soccer_frontend
