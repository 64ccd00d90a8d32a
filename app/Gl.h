#pragma once
// The one place that includes the GL headers: OpenGL ES 3.0 when built with GAME_GLES, else
// desktop OpenGL 3.3 core. On Linux the functions come straight from the system library, no
// loader. Everything the drawing code uses is in the common subset of the two.
#if defined(GAME_GLES)
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#endif

#include <cstddef>
#include <string>

namespace app {

// Shaders are written once in the common subset; this header makes them GLSL 330 core or
// GLSL ES 300 (with default precisions).
inline const char* ShaderPrelude(bool es, bool fragment) {
    if (!es) return "#version 330 core\n";
    return fragment ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n"
                    : "#version 300 es\n";
}

// Compiles and links one program; on failure returns 0 and fills `error`.
unsigned CompileProgram(const char* vertexBody, const char* fragmentBody, bool es, std::string& error);

// Turns on attribute `index` of the bound vertex array: `count` components of `type` at `offset`
// bytes into each vertex of `stride` bytes of the bound array buffer.
inline void VertexAttribute(GLuint index, GLint count, GLsizei stride, std::size_t offset,
                            GLenum type = GL_FLOAT, GLboolean normalised = GL_FALSE) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, type, normalised, stride, reinterpret_cast<const void*>(offset));
}

// True when the build draws with OpenGL ES.
constexpr bool kBuiltForGles =
#if defined(GAME_GLES)
    true;
#else
    false;
#endif

} // namespace app
