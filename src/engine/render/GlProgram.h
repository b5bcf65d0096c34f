#pragma once
// Shader programs for the engine's GL passes (the renderer's and the UI's).
// [X] one source per stage, compiled and linked; failures logged with the program's name
// [X] the version line for the current context: GLSL 3.30 core or GLSL ES 3.00
// Needs a current GL context.
#include <string>

namespace td {

/// The `#version` line (and ES precisions) for the current context.
std::string GlslHeader();
/// Compiles and links a program from vertex and fragment source. 0, with a logged reason
/// naming `what`, when a stage does not compile or the program does not link.
unsigned LinkGlProgram(const std::string& vertexSource, const std::string& fragmentSource, const char* what);

} // namespace td
