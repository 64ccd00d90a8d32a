#include "minigames/slotmachine/SlotSymbols.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine_interface/render/Texture.h"
#include "engine_interface/render/TexturePainter.h"

namespace minigames::slotmachine {

using namespace eng;

namespace {
constexpr int kSize = 96;

// Paints shapes given in unit coordinates (0..1, y up) onto a clear square texture.
class Canvas {
public:
    explicit Canvas(const std::string& name)
        : m_t(std::make_shared<Texture2D>(name, kSize, kSize, Color::Clear())) {}

    void Fill(const std::function<bool(float, float)>& inside, Color c) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (inside((x + 0.5f) / kSize, (y + 0.5f) / kSize)) m_t->SetPixel(x, y, c);
    }
    void Ellipse(float cx, float cy, float rx, float ry, Color c) {
        Fill([=](float u, float v) { return Sq((u - cx) / rx) + Sq((v - cy) / ry) <= 1.f; }, c);
    }
    void Disc(float cx, float cy, float r, Color c) { Ellipse(cx, cy, r, r, c); }
    void Box(float x0, float y0, float x1, float y1, Color c) {
        Fill([=](float u, float v) { return u >= x0 && u <= x1 && v >= y0 && v <= y1; }, c);
    }
    // A thick segment from (ax, ay) to (bx, by).
    void Stroke(float ax, float ay, float bx, float by, float width, Color c) {
        Fill(
            [=](float u, float v) {
                float dx = bx - ax, dy = by - ay;
                float t = std::clamp(((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
                return Sq(u - ax - t * dx) + Sq(v - ay - t * dy) <= Sq(width * 0.5f);
            },
            c);
    }
    // A dark rim around everything painted so far, so each shape reads on the white reel.
    std::shared_ptr<Texture2D> Outlined(Color rim = {0.12f, 0.08f, 0.08f, 1.f}) {
        auto out = std::make_shared<Texture2D>(*m_t);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                if (m_t->GetPixel(x, y).a > 0.f) continue;
                bool near = false;
                for (int dy = -2; dy <= 2 && !near; ++dy)
                    for (int dx = -2; dx <= 2 && !near; ++dx)
                        near = m_t->GetPixel(x + dx, y + dy).a > 0.f;
                if (near) out->SetPixel(x, y, rim);
            }
        return out;
    }
    Texture2D& texture() { return *m_t; }

private:
    static float Sq(float v) { return v * v; }
    std::shared_ptr<Texture2D> m_t;
};

const Color kLeaf{0.2f, 0.62f, 0.2f, 1.f}, kStem{0.36f, 0.5f, 0.16f, 1.f}, kShine{1.f, 1.f, 1.f, 0.85f};

std::shared_ptr<Texture2D> Cherry() {
    Canvas c(SymbolSprite(Symbol::Cherry));
    c.Stroke(0.3f, 0.34f, 0.56f, 0.84f, 0.05f, kStem);
    c.Stroke(0.7f, 0.3f, 0.56f, 0.84f, 0.05f, kStem);
    c.Ellipse(0.68f, 0.82f, 0.14f, 0.07f, kLeaf);
    const Color red{0.86f, 0.08f, 0.16f, 1.f};
    c.Disc(0.3f, 0.3f, 0.2f, red);
    c.Disc(0.7f, 0.26f, 0.2f, red);
    c.Disc(0.24f, 0.36f, 0.05f, kShine);
    c.Disc(0.64f, 0.32f, 0.05f, kShine);
    return c.Outlined();
}

std::shared_ptr<Texture2D> Lemon() {
    Canvas c(SymbolSprite(Symbol::Lemon));
    const Color yellow{1.f, 0.93f, 0.3f, 1.f};
    c.Ellipse(0.5f, 0.5f, 0.4f, 0.28f, yellow);
    c.Disc(0.1f, 0.5f, 0.06f, yellow);
    c.Disc(0.9f, 0.5f, 0.06f, yellow);
    c.Ellipse(0.4f, 0.6f, 0.1f, 0.05f, kShine);
    return c.Outlined();
}

std::shared_ptr<Texture2D> Orange() {
    Canvas c(SymbolSprite(Symbol::Orange));
    c.Disc(0.5f, 0.45f, 0.38f, {1.f, 0.55f, 0.08f, 1.f});
    c.Disc(0.5f, 0.45f, 0.3f, {1.f, 0.63f, 0.15f, 1.f});
    c.Ellipse(0.62f, 0.86f, 0.14f, 0.06f, kLeaf);
    c.Disc(0.5f, 0.82f, 0.04f, kStem);
    c.Disc(0.38f, 0.58f, 0.06f, kShine);
    return c.Outlined();
}

std::shared_ptr<Texture2D> Plum() {
    Canvas c(SymbolSprite(Symbol::Plum));
    c.Stroke(0.5f, 0.78f, 0.58f, 0.94f, 0.05f, {0.42f, 0.26f, 0.12f, 1.f});
    c.Ellipse(0.5f, 0.45f, 0.32f, 0.38f, {0.5f, 0.16f, 0.62f, 1.f});
    c.Stroke(0.5f, 0.2f, 0.5f, 0.74f, 0.025f, {0.38f, 0.1f, 0.48f, 1.f});
    c.Ellipse(0.36f, 0.58f, 0.05f, 0.1f, kShine);
    return c.Outlined();
}

std::shared_ptr<Texture2D> Bell() {
    Canvas c(SymbolSprite(Symbol::Bell));
    const Color gold{0.93f, 0.7f, 0.12f, 1.f};
    c.Disc(0.5f, 0.9f, 0.06f, gold);                       // the loop it hangs from
    c.Disc(0.5f, 0.22f, 0.08f, {0.55f, 0.38f, 0.1f, 1.f}); // the clapper
    // The body: a dome widening to a flared mouth.
    c.Fill(
        [](float u, float v) {
            if (v < 0.26f || v > 0.84f) return false;
            float t = (0.84f - v) / 0.58f; // 0 at the crown, 1 at the mouth
            float half = 0.16f + 0.1f * std::sqrt(t) + 0.14f * t * t * t;
            return std::fabs(u - 0.5f) <= half;
        },
        gold);
    c.Box(0.12f, 0.26f, 0.88f, 0.32f, {0.8f, 0.56f, 0.08f, 1.f});
    c.Ellipse(0.4f, 0.62f, 0.04f, 0.13f, kShine);
    return c.Outlined();
}

std::shared_ptr<Texture2D> Bar() {
    Canvas c(SymbolSprite(Symbol::Bar));
    c.Box(0.06f, 0.28f, 0.94f, 0.72f, {0.95f, 0.95f, 0.95f, 1.f});
    c.Box(0.1f, 0.32f, 0.9f, 0.68f, {0.1f, 0.1f, 0.14f, 1.f});
    const int scale = 4;
    const int w = TexturePainter::TextWidth("BAR", scale);
    TexturePainter::DrawText(c.texture(), (kSize - w) / 2, (kSize - TexturePainter::kGlyphHeight * scale) / 2,
                             "BAR", Color::White(), scale);
    return c.Outlined();
}

std::shared_ptr<Texture2D> Seven() {
    Canvas c(SymbolSprite(Symbol::Seven));
    const Color blue{0.12f, 0.4f, 0.92f, 1.f};
    c.Box(0.2f, 0.74f, 0.82f, 0.9f, blue);            // the top bar
    c.Box(0.2f, 0.62f, 0.32f, 0.9f, blue);            // its left serif
    c.Stroke(0.76f, 0.8f, 0.42f, 0.14f, 0.17f, blue); // the downstroke
    c.Stroke(0.25f, 0.85f, 0.76f, 0.85f, 0.03f, {0.6f, 0.8f, 1.f, 1.f});
    return c.Outlined();
}
} // namespace

const char* SymbolSprite(Symbol s) {
    switch (s) {
    case Symbol::Cherry:
        return "SlotCherry";
    case Symbol::Lemon:
        return "SlotLemon";
    case Symbol::Orange:
        return "SlotOrange";
    case Symbol::Plum:
        return "SlotPlum";
    case Symbol::Bell:
        return "SlotBell";
    case Symbol::Bar:
        return "SlotBar";
    case Symbol::Seven:
        return "SlotSeven";
    }
    return "White";
}

void RegisterSymbolSprites() {
    if (TextureLibrary::Has(SymbolSprite(Symbol::Seven))) return;
    for (auto paint : {Cherry, Lemon, Orange, Plum, Bell, Bar, Seven})
        TextureLibrary::Add(paint());
}

} // namespace minigames::slotmachine
