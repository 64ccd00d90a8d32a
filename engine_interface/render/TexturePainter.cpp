/*
 * Paints textures in code: plain colours, patterns, flags, text boards, digits and a soft dot. The
 * pattern functions return a new texture under the given name without registering it;
 * RegisterStandardTextures makes the standard set and adds it to TextureLibrary. Text goes through
 * DrawText, which looks up a bitmap glyph for a character and fills one square per set bit. Row 0
 * of a texture is at the bottom while glyph rows and horizontal stripes count from the top, so the
 * code that draws them flips y.
 */
#include "engine_interface/render/TexturePainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace eng {
namespace {

// 5x7 glyphs, one byte per row from the top, bit 4 is the leftmost column.
struct Glyph {
    char c;
    std::uint8_t rows[7];
};
// A new character needs just an entry here, with letters stored as capitals because FindGlyph
// converts its input to upper case.
constexpr Glyph kGlyphs[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}}, {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
    {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}}, {'/', {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}},
};

// Returns null for characters not in the table, the space among them. The cast to unsigned char is
// needed because toupper is undefined for negative values, which a plain char can hold.
const Glyph* FindGlyph(char c) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

constexpr int kAdvance = 6; // 5 columns and one of spacing

// Small deterministic hash noise in 0..1.
float Noise(unsigned x, unsigned y, unsigned seed) {
    // Unsigned overflow wraps by definition, so the same x, y and seed give the same value on
    // every run. The shifts fold high bits into the low 16 that are kept.
    unsigned h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.f;
}

// Blends all four channels, alpha included; t = 0 gives a and t = 1 gives b. t is not clamped.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

std::shared_ptr<Texture2D> TexturePainter::Solid(const std::string& name, Color color, int size) {
    return std::make_shared<Texture2D>(name, size, size, color);
}

std::shared_ptr<Texture2D> TexturePainter::Checker(const std::string& name, Color a, Color b, int cells,
                                                   int size) {
    auto t = std::make_shared<Texture2D>(name, size, size, a);
    // Whole pixels per cell, and at least one so the divisions below are valid. Size 64 with 10
    // cells gives 6-pixel cells and a partial one of 4 pixels at the far edges.
    int cell = std::max(1, size / std::max(1, cells));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (((x / cell) + (y / cell)) % 2) t->SetPixel(x, y, b);
    t->pointFilter = true;
    return t;
}

// Stripes run left to right for Vertical and top to bottom for Horizontal. An empty list gives a
// plain white image.
std::shared_ptr<Texture2D> TexturePainter::Flag(const std::string& name, const std::vector<Color>& stripes,
                                                StripeDirection direction, int width, int height) {
    auto t = std::make_shared<Texture2D>(name, width, height, Color::White());
    t->repeat = false;
    if (stripes.empty()) return t;
    int n = static_cast<int>(stripes.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Multiplying before dividing spreads any remainder, so stripes differ by one pixel at
            // most. With 3 stripes over 96 pixels, x = 31 gives 93 / 96 = 0 and x = 32 gives
            // stripe 1. Horizontal counts from the top row, which is height - 1.
            int i = direction == StripeDirection::Vertical ? x * n / width : (height - 1 - y) * n / height;
            t->SetPixel(x, y, stripes[static_cast<size_t>(std::clamp(i, 0, n - 1))]);
        }
    return t;
}

std::shared_ptr<Texture2D> TexturePainter::Grass(const std::string& name, Color light, Color dark,
                                                 int stripes, unsigned seed, int size) {
    auto t = std::make_shared<Texture2D>(name, size, size, light);
    // Band height in pixels, at least 1. Bands stack along y, starting with the light one at the
    // bottom.
    int band = std::max(1, size / std::max(1, stripes));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Color base = (y / band) % 2 ? dark : light;
            // Shifts brightness by at most 0.04 either way. The same offset goes to all three
            // colour channels, so the tint hardly moves; values outside 0..1 are clamped when
            // stored.
            float n = (Noise(static_cast<unsigned>(x), static_cast<unsigned>(y), seed) - 0.5f) * 0.08f;
            t->SetPixel(x, y, {base.r + n, base.g + n, base.b + n, 1.f});
        }
    return t;
}

// Draws one-pixel lines on a clear background. With size 64 and cell 16 they lie at 0, 16, 32 and
// 48, and the pattern repeats without a seam because 64 is a multiple of 16.
std::shared_ptr<Texture2D> TexturePainter::Net(const std::string& name, Color line, int cell, int size) {
    auto t = std::make_shared<Texture2D>(name, size, size, Color::Clear());
    // A cell of 1 would turn every pixel into line, and 0 would divide by zero.
    cell = std::max(2, cell);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (x % cell == 0 || y % cell == 0) t->SetPixel(x, y, line);
    return t;
}

std::shared_ptr<Texture2D> TexturePainter::Board(const std::string& name, const std::string& text,
                                                 Color background, Color textColor, int width, int height) {
    auto t = std::make_shared<Texture2D>(name, width, height, background);
    int w1 = std::max(1, TextWidth(text, 1));
    // Picks the largest whole scale that fits both ways with 8 pixels to spare. Nine characters
    // are 53 columns wide, so a width of 256 allows 248 / 53 = 4. Text too long even at scale 1 is
    // still drawn, centred and cut off at the sides.
    int scale = std::max(1, std::min((width - 8) / w1, (height - 8) / kGlyphHeight));
    int x = (width - TextWidth(text, scale)) / 2;
    int y = (height - kGlyphHeight * scale) / 2;
    DrawText(*t, x, y, text, textColor, scale);
    // A darker rim frames the board.
    Color rim = Mix(background, Color::Black(), 0.35f);
    // Two rows along the bottom and two along the top, painted after the text so that nothing
    // covers them.
    t->FillRect(0, 0, width, 2, rim);
    t->FillRect(0, height - 2, width, 2, rim);
    return t;
}

// Ten equal cells in one row, so digit d takes the u range from d / 10 to (d + 1) / 10; digit 3
// lies between 0.3 and 0.4. Each cell has spare space on the right and at the top, which separates
// neighbours. Wrapping is off so the strip's two ends do not blend into each other.
std::shared_ptr<Texture2D> TexturePainter::Digits(const std::string& name, Color color, Color background,
                                                  int scale) {
    scale = std::max(1, scale);
    auto t = std::make_shared<Texture2D>(name, 10 * kAdvance * scale, 8 * scale, background);
    t->repeat = false;
    for (int d = 0; d < 10; ++d)
        DrawText(*t, d * kAdvance * scale, 0, std::string(1, static_cast<char>('0' + d)), color, scale);
    return t;
}

std::shared_ptr<Texture2D> TexturePainter::SoftDot(const std::string& name, int size) {
    auto t = std::make_shared<Texture2D>(name, size, size, Color::Clear());
    t->repeat = false;
    // The centre lies between pixels for an even size: 31.5 for 64.
    float c = (static_cast<float>(size) - 1.f) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance as a fraction of the radius, here 32 for size 64. The added half also keeps
            // the divisor above zero for a single pixel. Corners come out above 1 and are clamped
            // to fully clear.
            float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (c + 0.5f);
            float a = Clamp01(1.f - d);
            // Squaring softens the fall-off: halfway out alpha is 0.25 instead of 0.5. The colour
            // stays white even where it is clear, so filtering brings in no dark fringe.
            t->SetPixel(x, y, {1.f, 1.f, 1.f, a * a});
        }
    return t;
}

int TexturePainter::TextWidth(const std::string& text, int scale) {
    if (text.empty()) return 0;
    // The last character needs no spacing after it: three characters take 3 * 6 - 1 = 17 columns,
    // or 34 pixels at scale 2. The count is in bytes, as DrawText steps through the string the
    // same way.
    return (static_cast<int>(text.size()) * kAdvance - 1) * std::max(1, scale);
}

// x and y give the bottom left corner of the first character. Pixels between the strokes are left
// as they were, and parts outside the texture are clipped by FillRect.
void TexturePainter::DrawText(Texture2D& texture, int x, int y, const std::string& text, Color color,
                              int scale) {
    scale = std::max(1, scale);
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph* g = FindGlyph(text[i]);
        // An unknown character still takes up its cell, since gx is computed from i; that is how
        // spaces appear.
        if (!g) continue;
        int gx = x + static_cast<int>(i) * kAdvance * scale;
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int col = 0; col < 5; ++col)
                if (g->rows[row] & (0x10 >> col))
                    texture.FillRect(gx + col * scale, y + (kGlyphHeight - 1 - row) * scale, scale, scale,
                                     color);
    }
}

// Running this again replaces the textures under these names, including ones the game has put
// there itself. After TextureLibrary::Clear it must run again before the names can be found.
void TexturePainter::RegisterStandardTextures() {
    TextureLibrary::Add(Solid("White", Color::White()));
    TextureLibrary::Add(Checker("Checker", {0.9f, 0.9f, 0.9f}, {0.25f, 0.25f, 0.3f}));
    TextureLibrary::Add(Grass("Grass", {0.30f, 0.62f, 0.24f}, {0.25f, 0.54f, 0.20f}));
    TextureLibrary::Add(Net("Net", {0.95f, 0.95f, 0.95f, 1.f}));
    TextureLibrary::Add(SoftDot("Particle"));
    TextureLibrary::Add(Digits("Digits", Color::White()));
    for (int d = 0; d < 10; ++d) {
        // One texture per digit, for surfaces that show a single number. At scale 4 a glyph is 20
        // by 28 pixels, so drawing it at (2, 2) in 24 by 32 leaves an even margin of 2 on all
        // sides.
        auto t = std::make_shared<Texture2D>("Digit" + std::to_string(d), 6 * 4, 8 * 4, Color::Clear());
        t->repeat = false;
        DrawText(*t, 2, 2, std::string(1, static_cast<char>('0' + d)), Color::White(), 4);
        TextureLibrary::Add(t);
    }
    const Color red{0.85f, 0.1f, 0.12f}, white{1.f, 1.f, 1.f}, blue{0.05f, 0.2f, 0.6f},
        green{0.0f, 0.55f, 0.25f}, yellow{1.f, 0.85f, 0.1f}, black{0.05f, 0.05f, 0.05f},
        orange{1.f, 0.5f, 0.1f};
    // The colour order matters: the first is the left stripe for Vertical and the top stripe for
    // Horizontal.
    TextureLibrary::Add(Flag("Flag0", {blue, white, red}, StripeDirection::Vertical));
    TextureLibrary::Add(Flag("Flag1", {green, white, red}, StripeDirection::Vertical));
    TextureLibrary::Add(Flag("Flag2", {black, red, yellow}, StripeDirection::Horizontal));
    TextureLibrary::Add(Flag("Flag3", {red, white, red}, StripeDirection::Horizontal));
    TextureLibrary::Add(Flag("Flag4", {green, white, orange}, StripeDirection::Vertical));
    TextureLibrary::Add(Flag("Flag5", {white, blue, red}, StripeDirection::Horizontal));
    // Each board's text scale follows from its length, so a shorter text such as the last one may
    // come out larger.
    TextureLibrary::Add(Board("Board0", "POCKET ARENA", {0.1f, 0.2f, 0.55f}, white));
    TextureLibrary::Add(Board("Board1", "PLAY FAIR", {0.75f, 0.1f, 0.1f}, white));
    TextureLibrary::Add(Board("Board2", "GOAL!", {0.1f, 0.1f, 0.1f}, yellow));
}

} // namespace eng
