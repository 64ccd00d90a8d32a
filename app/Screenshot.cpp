/*
 * Moves RGBA images between the GL framebuffer, memory and PNG files, with the top row first and
 * four bytes per pixel throughout. Readback flips GL's row order, while PNG data already has the
 * right order and is copied straight through. A failed load or a framebuffer size that isn't
 * positive gives an empty image, and saving refuses one.
 */
#include "app/Screenshot.h"

#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

#include "app/Gl.h"

namespace app {

const std::uint8_t* RgbaImage::At(int x, int y) const {
    // Static, so the pointer returned for an outside position stays valid after the call.
    static const std::uint8_t kZero[4] = {0, 0, 0, 0};
    if (x < 0 || y < 0 || x >= width || y >= height) return kZero;
    return &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
}

RgbaImage ReadFramebuffer(int width, int height) {
    RgbaImage img;
    if (width <= 0 || height <= 0) return img;
    img.width = width;
    img.height = height;
    std::vector<std::uint8_t> raw(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    img.pixels.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) // GL's first row is the bottom one
        std::memcpy(&img.pixels[static_cast<size_t>(y) * row],
                    &raw[static_cast<size_t>(height - 1 - y) * row], row);
    for (size_t i = 3; i < img.pixels.size(); i += 4)
        img.pixels[i] = 255; // a screenshot is opaque
    return img;
}

bool SavePng(const RgbaImage& image, const std::string& path) {
    if (image.empty()) return false;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) !=
           0;
}

RgbaImage LoadPng(const std::string& path) {
    RgbaImage img;
    int w = 0, h = 0, n = 0;
    // The last argument makes stb convert to four channels, so a grey or RGB file still fits the
    // size computed below.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) return img;
    img.width = w;
    img.height = h;
    img.pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return img;
}

} // namespace app
