#pragma once
// Textures of the TextureLibrary on the GPU, by name; uploaded when first drawn and again
// when the name is given a new image. Unknown names draw as plain white.
#include <string>
#include <unordered_map>

#include "app/Gl.h"
#include "engine_interface/render/Texture.h"

namespace app {

class GpuTextureCache {
public:
    GpuTextureCache() = default;
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    GLuint Get(const std::string& name);
    GLuint White();
    // True when the named texture has see-through texels.
    bool HasAlpha(const std::string& name);

private:
    struct Entry {
        eng::TextureRef image; // kept so a replaced image is noticed by identity
        GLuint id = 0;
        bool alpha = false;
    };
    static GLuint Upload(const eng::Texture2D& t, GLuint id);
    Entry* Find(const std::string& name);

    std::unordered_map<std::string, Entry> m_textures;
    GLuint m_white = 0;
};

} // namespace app
