#include "app/Screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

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

namespace {

void AppendPngBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

bool SavePng(const RgbaImage& image, const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (image.empty()) return fail("no picture was taken");
    std::vector<std::uint8_t> png;
    if (!stbi_write_png_to_func(AppendPngBytes, &png, image.width, image.height, 4, image.pixels.data(),
                                image.width * 4))
        return fail("the picture could not be encoded");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return fail(std::strerror(errno));
    const bool wrote = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    int err = wrote ? 0 : errno;
    // Buffered bytes go out at the close: a full disk often says so only there.
    if (std::fclose(f) != 0 && err == 0) err = errno;
    if (wrote && err == 0) return true;
    // A torn picture is no picture; only a file of ours is removed (never a device).
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) std::remove(path.c_str());
    return fail(std::strerror(err ? err : EIO));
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
