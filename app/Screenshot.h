#pragma once
// Frames as images: read back from GL, written and read as PNG (stb), compared in tests.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels; // rows from the top, 4 bytes per pixel
    bool empty() const { return pixels.empty(); }
    // x from the left, y from the top; out of range reads as zero.
    const std::uint8_t* At(int x, int y) const;
};

// The current framebuffer's colour (call before swapping).
RgbaImage ReadFramebuffer(int width, int height);
// False with the reason in `error` when the image is empty or the file could not be written
// whole (a full disk, a device that takes no data): the PNG is made in memory and every write,
// the last flush included, is checked.
bool SavePng(const RgbaImage& image, const std::string& path, std::string* error = nullptr);
RgbaImage LoadPng(const std::string& path); // empty on failure

} // namespace app
