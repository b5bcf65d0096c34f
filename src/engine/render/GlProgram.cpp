/*
 * Builds GL programs from vertex and fragment source and picks the GLSL header for the context.
 * LinkGlProgram runs both stages through Compile, then links them, and deletes what it created
 * when a step fails.
 */
#include "engine/render/GlProgram.h"

#include "engine/core/Log.h"

#include <epoxy/gl.h>

namespace td {

namespace {

GLuint Compile(GLenum type, const std::string& src, const char* what) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("render", std::string("shader ") + what + " does not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

unsigned LinkGlProgram(const std::string& vs, const std::string& fs, const char* what) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, what), f = Compile(GL_FRAGMENT_SHADER, fs, what);
    // Both stages are compiled before this test, so errors in both get logged in one go.
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here and go away with the program, so the
    // failure path below needs to delete just the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error("render", std::string("shader ") + what + " does not link: " + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

std::string GlslHeader() {
    if (epoxy_is_desktop_gl()) return "#version 330 core\n";
    // GLSL ES gives fragment shaders no default float precision, so it is set here.
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

} // namespace td
