/*
 * Builds GL programs from a vertex and a fragment body. Compile handles one stage, and
 * CompileProgram links two of them, deleting whatever was created if a step fails.
 */
#include "app/Gl.h"

namespace app {
namespace {

GLuint Compile(GLenum type, const char* prelude, const char* body, std::string& error) {
    GLuint s = glCreateShader(type);
    // GLSL requires #version ahead of any other code, so the prelude is the first string.
    const char* parts[2] = {prelude, body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Longer logs are cut to 2047 characters plus the terminator.
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

unsigned CompileProgram(const char* vertexBody, const char* fragmentBody, bool es, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, ShaderPrelude(es, false), vertexBody, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, ShaderPrelude(es, true), fragmentBody, error);
    // Compile has already filled error here.
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

} // namespace app
