#pragma once
// Paints the game's textures in code at start-up: plain colours, checkers, striped flags,
// mown grass, goal nets, advert boards and digits (a small built-in 5x7 pixel font), and a
// soft dot for particles. Each returns the texture; Register* adds it to the TextureLibrary.
#include <memory>
#include <string>
#include <vector>

#include "engine_interface/render/Texture.h"

namespace eng {

enum class StripeDirection { Vertical, Horizontal };

struct TexturePainter {
    static std::shared_ptr<Texture2D> Solid(const std::string& name, Color color, int size = 4);
    static std::shared_ptr<Texture2D> Checker(const std::string& name, Color a, Color b, int cells = 8,
                                              int size = 64);
    // Equal stripes, first colour on the left (vertical) or at the top (horizontal).
    static std::shared_ptr<Texture2D> Flag(const std::string& name, const std::vector<Color>& stripes,
                                           StripeDirection direction, int width = 96, int height = 64);
    // Mown stripes along V with a little deterministic noise.
    static std::shared_ptr<Texture2D> Grass(const std::string& name, Color light, Color dark,
                                            int stripes = 10, unsigned seed = 1, int size = 256);
    // A see-through net: lines of `line` colour on clear texels every `cell` texels.
    static std::shared_ptr<Texture2D> Net(const std::string& name, Color line, int cell = 8, int size = 64);
    // A board with centred text in the pixel font.
    static std::shared_ptr<Texture2D> Board(const std::string& name, const std::string& text,
                                            Color background, Color textColor, int width = 256,
                                            int height = 64);
    // The digits 0 to 9 side by side, one cell of 6 x 8 texels each (scaled), for counters.
    static std::shared_ptr<Texture2D> Digits(const std::string& name, Color color,
                                             Color background = Color::Clear(), int scale = 4);
    // White in the middle fading to clear at the rim, for particles.
    static std::shared_ptr<Texture2D> SoftDot(const std::string& name, int size = 32);

    // Pixel-font text: letters (upper case), digits, space and - . ! : + / ; others draw as space.
    static void DrawText(Texture2D& texture, int x, int y, const std::string& text, Color color,
                         int scale = 1);
    static int TextWidth(const std::string& text, int scale = 1); // texels
    static constexpr int kGlyphHeight = 7;

    // The shared set every scene may name: "White", "Checker", "Grass", "Net", "Particle",
    // "Digits", "Digit0".."Digit9", "Flag0".."Flag5", "Board0".."Board2".
    static void RegisterStandardTextures();
};

} // namespace eng
