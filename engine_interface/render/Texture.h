#pragma once
// Textures made in code at start-up (no image assets): RGBA images registered by name, which
// materials, interface images and particle effects refer to. Pure data; the app uploads a
// texture the first time it is drawn and again when the name is given a new image.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine_interface/core/Math.h"

namespace eng {

class Texture2D {
public:
    Texture2D(std::string name, int width, int height, Color fill = Color::White());

    std::string name;
    bool repeat = true;       // wrap UVs outside 0..1 (else clamp)
    bool pointFilter = false; // nearest texel (pixel fonts), else bilinear

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Pixels are rows from the bottom (row 0) up, 4 bytes each (R, G, B, A).
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    // Out-of-range coordinates are ignored (Set) or read as clear (Get).
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    void FillRect(int x, int y, int w, int h, Color c);
    bool HasTransparency() const; // any texel with alpha below 1

private:
    int m_width, m_height;
    std::vector<std::uint8_t> m_pixels;
};

using TextureRef = std::shared_ptr<const Texture2D>;

// Named textures shared by every scene (main thread).
class TextureLibrary {
public:
    static void Add(std::shared_ptr<Texture2D> texture); // replaces one of the same name
    static TextureRef Get(const std::string& name);      // null when absent
    static bool Has(const std::string& name) { return Get(name) != nullptr; }
    static std::vector<std::string> Names();
    static void Clear();
};

} // namespace eng
