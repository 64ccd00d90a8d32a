/*
 * Turns named library images into GL textures on demand and keeps them for later calls. Get and
 * HasAlpha both go through Find, which compares the library's current image with the stored one
 * and uploads on a difference. White builds its single texel on first use and shares it between
 * callers. A GL context has to be current, for the destructor too.
 */
#include "app/GpuTextureCache.h"

namespace app {

GpuTextureCache::~GpuTextureCache() {
    for (auto& [n, e] : m_textures)
        if (e.id) glDeleteTextures(1, &e.id);
    if (m_white) glDeleteTextures(1, &m_white);
}

GLuint GpuTextureCache::Upload(const eng::Texture2D& t, GLuint id) {
    // Zero asks for a new texture; any other id is refilled in place, so a replaced image keeps
    // its GL name.
    if (!id) glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.pixels().data());
    GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (t.pointFilter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    } else {
        // Mipmaps are built from level 0, so this has to follow glTexImage2D.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    return id;
}

GLuint GpuTextureCache::White() {
    if (!m_white) m_white = Upload(eng::Texture2D("", 1, 1, eng::Color::White()), 0);
    return m_white;
}

GpuTextureCache::Entry* GpuTextureCache::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    eng::TextureRef image = eng::TextureLibrary::Get(name);
    if (!image) return nullptr;
    Entry& e = m_textures[name];
    // A new entry holds a null image and so uploads at once with id 0. The comparison is by
    // identity: texels changed inside the same image object are not noticed.
    if (e.image != image) {
        e.id = Upload(*image, e.id);
        e.alpha = image->HasTransparency();
        e.image = std::move(image);
    }
    return &e;
}

GLuint GpuTextureCache::Get(const std::string& name) {
    Entry* e = Find(name);
    return e ? e->id : White();
}

bool GpuTextureCache::HasAlpha(const std::string& name) {
    Entry* e = Find(name);
    return e && e->alpha;
}

} // namespace app
