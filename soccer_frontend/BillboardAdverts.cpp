#include "soccer_frontend/BillboardAdverts.h"

#include <memory>

#include "engine_interface/render/Texture.h"
#include "engine_interface/render/TexturePainter.h"

namespace soccer_frontend {
namespace {

using eng::Color;
using eng::TexturePainter;

constexpr int kWidth = 256, kHeight = 64; // texels; a face is four times as wide as tall

// A board: a coloured ground, a simple emblem on the left, the mode's name and a line under it.
std::shared_ptr<eng::Texture2D> Advert(const char* name, const std::string& title, const std::string& line,
                                       Color ground, Color ink, Color accent, int emblem) {
    auto t = std::make_shared<eng::Texture2D>(name, kWidth, kHeight, ground);
    t->FillRect(0, 0, kWidth, 4, accent);
    t->FillRect(0, kHeight - 4, kWidth, 4, accent);
    // The emblem in a 44 x 44 square at the left.
    const int ex = 10, ey = 10, es = 44;
    switch (emblem) {
    case 0: // a ball: a disc with a dark pentagon-ish centre
        for (int y = 0; y < es; ++y)
            for (int x = 0; x < es; ++x) {
                const int dx = x - es / 2, dy = y - es / 2;
                if (dx * dx + dy * dy <= (es / 2) * (es / 2)) t->SetPixel(ex + x, ey + y, Color::White());
                if (dx * dx + dy * dy <= 36) t->SetPixel(ex + x, ey + y, Color(0.08f, 0.08f, 0.08f));
            }
        break;
    case 1: // a chequered flag
        for (int y = 0; y < es; y += 11)
            for (int x = 0; x < es; x += 11)
                t->FillRect(ex + x, ey + y, 11, 11,
                            ((x + y) / 11) % 2 ? Color::White() : Color(0.05f, 0.05f, 0.05f));
        break;
    default: // a map pin over a horizon
        t->FillRect(ex, ey, es, 8, accent);
        t->FillRect(ex + es / 2 - 3, ey + 8, 6, 18, ink);
        t->FillRect(ex + es / 2 - 10, ey + 26, 20, 16, ink);
        break;
    }
    const int scale = 3;
    const int titleWidth = TexturePainter::TextWidth(title, scale);
    const int textLeft = 64 + (kWidth - 64 - titleWidth) / 2;
    TexturePainter::DrawText(*t, textLeft, 30, title, ink, scale);
    const int lineWidth = TexturePainter::TextWidth(line, 1);
    TexturePainter::DrawText(*t, 64 + (kWidth - 64 - lineWidth) / 2, 12, line, accent, 1);
    return t;
}

} // namespace

void EnsureBillboardAdverts() {
    if (eng::TextureLibrary::Has(kBillboardAdverts[0]) && eng::TextureLibrary::Has(kBillboardAdverts[1]) &&
        eng::TextureLibrary::Has(kBillboardAdverts[2]))
        return;
    eng::TextureLibrary::Add(Advert(kBillboardAdverts[0], "FLICK SOCCER", "FLICK. SCORE. WIN THE CUP!",
                                    Color(0.05f, 0.45f, 0.2f), Color::White(), Color(1.f, 0.85f, 0.2f), 0));
    eng::TextureLibrary::Add(Advert(kBillboardAdverts[1], "RACING", "BEAT THE NEURAL DRIVERS",
                                    Color(0.75f, 0.1f, 0.1f), Color::White(), Color(0.1f, 0.1f, 0.1f), 1));
    eng::TextureLibrary::Add(Advert(kBillboardAdverts[2], "FREE PLAY", "A WHOLE TOWN TO EXPLORE",
                                    Color(0.1f, 0.25f, 0.6f), Color(1.f, 0.9f, 0.3f), Color::White(), 2));
}

} // namespace soccer_frontend
