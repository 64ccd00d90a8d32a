/*
 * Holds RGBA images as bytes and keeps a shared library of them by name. Drawing goes through
 * SetPixel, which drops pixels outside the image and converts colours with ToByte. TextureLibrary
 * forwards to one library object shared by the whole process.
 */
#include "engine_interface/render/Texture.h"

#include <algorithm>
#include <utility>

#include "engine_interface/core/NamedLibrary.h"

namespace eng {
namespace {

std::uint8_t ToByte(float v) {
    // Clamping first keeps the cast in range; adding a half rounds to nearest, so 0.5 becomes 128.
    return static_cast<std::uint8_t>(Clamp01(v) * 255.f +
                                     0.5f); // NOLINT(bugprone-incorrect-roundings): never negative
}

NamedLibrary<Texture2D>& Textures() {
    // Created on first use, so it is ready whenever a texture is first registered.
    static NamedLibrary<Texture2D> textures;
    return textures;
}

} // namespace

// Sizes below 1 become 1, so the pixel array is never empty. Its length is computed from the
// clamped members, which must stay declared before it.
Texture2D::Texture2D(std::string n, int width, int height, Color fill)
    : name(std::move(n)), m_width(std::max(1, width)), m_height(std::max(1, height)),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4) {
    FillRect(0, 0, m_width, m_height, fill);
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    // In an image 4 pixels wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
    m_pixels[i] = ToByte(c.r);
    m_pixels[i + 1] = ToByte(c.g);
    m_pixels[i + 2] = ToByte(c.b);
    m_pixels[i + 3] = ToByte(c.a);
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::Clear();
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
    return {m_pixels[i] / 255.f, m_pixels[i + 1] / 255.f, m_pixels[i + 2] / 255.f, m_pixels[i + 3] / 255.f};
}

void Texture2D::FillRect(int x, int y, int w, int h, Color c) {
    // Clips to the image: x = -3 with w = 5 fills columns 0 and 1. A negative size fills nothing.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(m_width, x + w), y1 = std::min(m_height, y + h);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx)
            SetPixel(xx, yy, c);
}

bool Texture2D::HasTransparency() const {
    for (size_t i = 3; i < m_pixels.size(); i += 4)
        if (m_pixels[i] < 255) return true;
    return false;
}

void TextureLibrary::Add(std::shared_ptr<Texture2D> texture) {
    Textures().Add(std::move(texture));
}

TextureRef TextureLibrary::Get(const std::string& name) {
    return Textures().Get(name);
}

std::vector<std::string> TextureLibrary::Names() {
    return Textures().Names();
}

void TextureLibrary::Clear() {
    Textures().Clear();
}

} // namespace eng
