/*
 * Draws all canvases over the current framebuffer once per frame. A Render hook lays out the
 * canvases, collects their graphics into one shared draw list, uploads its vertices to a single
 * buffer and issues one draw call per visible command. The GL objects belong to one context and
 * are made again when a different one is current. GL state is saved before the pass and restored
 * after it, so the scene renderer does not notice the UI. Install must be called for the hook to
 * run, and Shutdown while the context is still current.
 */
#include "engine/ui/UIRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/GlProgram.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWalk.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cmath>
#include <string>

namespace td {

namespace {
// Maps pixels with a bottom left origin to clip space: on a screen 800 wide, x = 400 becomes 0 and
// x = 800 becomes 1.
const char* kVertexBody = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture is multiplied by the vertex colour, so a white texture gives plain colour and a
// coverage texture gives tinted text.
const char* kFragmentBody = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUV) * vColor;
}
)";

struct Gpu {
    void* context = nullptr;
    GLuint program = 0, vao = 0, vbo = 0;
    GLint uScreen = -1, uTex = -1;
    size_t vboBytes = 0;
    bool failed = false;
};

Gpu& G() {
    static Gpu g;
    return g;
}

UIDrawList& Last() {
    static UIDrawList list;
    return list;
}

int gHook = 0;

// Returns false when the program does not link; Draw then remembers the failure instead of linking
// again each frame.
bool MakeGpu() {
    Gpu& g = G();
    g.program = LinkGlProgram(GlslHeader() + kVertexBody, GlslHeader() + kFragmentBody, "UI");
    if (!g.program) return false;
    g.uScreen = glGetUniformLocation(g.program, "uScreen");
    g.uTex = glGetUniformLocation(g.program, "uTex");
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // Each pointer call records the buffer bound at that moment in the vertex array, so both must
    // be bound first. The locations 0, 1 and 2 match the vertex shader's inputs.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), reinterpret_cast<void*>(offsetof(UIVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), reinterpret_cast<void*>(offsetof(UIVertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UIVertex), reinterpret_cast<void*>(offsetof(UIVertex, color)));
    glBindVertexArray(0);
    g.vboBytes = 0;
    return true;
}

// What the UI pass changes, read before and written back after.
struct SavedState {
    GLint program, vao, buffer, texture, activeTexture;
    GLint viewport[4], scissor[4];
    GLboolean blend, depth, cull, scissorTest, depthMask;
    GLint srcRgb, dstRgb, srcAlpha, dstAlpha, eqRgb, eqAlpha;

    void Save() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        // Texture bindings belong to a unit. The active unit is read first, then unit 0 is
        // selected, because that is the one Draw binds to.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissor);
        blend = glIsEnabled(GL_BLEND);
        depth = glIsEnabled(GL_DEPTH_TEST);
        cull = glIsEnabled(GL_CULL_FACE);
        scissorTest = glIsEnabled(GL_SCISSOR_TEST);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &dstAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &eqRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &eqAlpha);
    }
    static void Set(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }
    void Restore() const {
        glUseProgram(GLuint(program));
        glBindVertexArray(GLuint(vao));
        glBindBuffer(GL_ARRAY_BUFFER, GLuint(buffer));
        // Unit 0 is still active here, so its texture goes back before the caller's unit is
        // selected again.
        glBindTexture(GL_TEXTURE_2D, GLuint(texture));
        glActiveTexture(GLenum(activeTexture));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
        Set(GL_BLEND, blend);
        Set(GL_DEPTH_TEST, depth);
        Set(GL_CULL_FACE, cull);
        Set(GL_SCISSOR_TEST, scissorTest);
        glDepthMask(depthMask);
        glBlendFuncSeparate(GLenum(srcRgb), GLenum(dstRgb), GLenum(srcAlpha), GLenum(dstAlpha));
        glBlendEquationSeparate(GLenum(eqRgb), GLenum(eqAlpha));
    }
};
} // namespace

void UIRenderer::Install() {
    // The id alone is not enough: after an engine reset it is stale, and the hook has to be added
    // again.
    if (gHook && Engine::HasHook(gHook)) return;
    // A high order keeps the UI the last Render hook, over the scene whenever the renderer
    // was installed.
    constexpr int kOverlayOrder = 1000;
    gHook = Engine::AddHook(
        FramePhase::Render,
        [](float) {
            if (!SDL_GL_GetCurrentContext()) return;
            Canvas::UpdateAllLayouts();
            Draw(Screen::width(), Screen::height());
        },
        kOverlayOrder);
}

void UIRenderer::BuildDrawList(UIDrawList& out) {
    out.Clear();
    ForEachGraphic([&](Graphic& g, const UIClip& clip) {
        // Set for every graphic, clipped or not, so that one graphic's clip does not carry over to
        // the next.
        out.SetClip(clip.clipped, clip.rect);
        g.Populate(out);
    });
}

void UIRenderer::Prepare() {
    Canvas::UpdateAllLayouts();
    // A separate list leaves the one returned by lastDrawList untouched.
    UIDrawList scratch;
    BuildDrawList(scratch);
    for (const UIDrawCommand& c : scratch.commands())
        if (c.texture) c.texture->MakePixelsAhead();
}

const UIDrawList& UIRenderer::lastDrawList() { return Last(); }

void UIRenderer::Draw(int width, int height) {
    UIDrawList& list = Last();
    // Built before the checks below, so lastDrawList is up to date even when nothing can be drawn.
    BuildDrawList(list);
    void* ctx = SDL_GL_GetCurrentContext();
    if (!ctx || list.vertices().empty() || width <= 0 || height <= 0) return;
    Gpu& g = G();
    if (g.context != ctx) {
        // A new context: the old objects died with the old one.
        g = Gpu{};
        g.context = ctx;
        UITexture::ContextChanged();
        g.failed = !MakeGpu();
    }
    if (g.failed) return;

    SavedState saved;
    saved.Save();
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that the target collects coverage: 0.5 over 0.5 gives 0.5 + 0.5
    // * 0.5 = 0.75, where the colour factors would give only 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(g.program);
    glUniform2f(g.uScreen, float(width), float(height));
    glUniform1i(g.uTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    size_t bytes = list.vertices().size() * sizeof(UIVertex);
    // Growing to twice the need avoids a new allocation for every small increase: 1000 bytes
    // reserve 2000, and later frames up to 2000 reuse them. vboBytes must match the real buffer
    // size, or the upload below would run past its end.
    if (bytes > g.vboBytes) {
        g.vboBytes = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.vboBytes), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), list.vertices().data());
    for (const UIDrawCommand& c : list.commands()) {
        if (c.count == 0) continue;
        if (c.clipped) {
            // An empty clip hides everything in the command, and a negative size would be a GL
            // error.
            if (c.clip.size.x <= 0 || c.clip.size.y <= 0) continue;
            glEnable(GL_SCISSOR_TEST);
            // Rounded outward so that partly covered edge pixels stay visible: 10.4 to 20.2
            // becomes 10 to 21, a width of 11.
            int x0 = int(std::floor(c.clip.min.x)), y0 = int(std::floor(c.clip.min.y));
            int x1 = int(std::ceil(c.clip.max().x)), y1 = int(std::ceil(c.clip.max().y));
            glScissor(x0, y0, x1 - x0, y1 - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        UITexture* tex = c.texture ? c.texture : UITexture::White().get();
        // GLId may create and upload the texture at this point, on unit 0, which was made active
        // above.
        glBindTexture(GL_TEXTURE_2D, tex->GLId());
        glDrawArrays(GL_TRIANGLES, GLint(c.first), GLsizei(c.count));
    }
    saved.Restore();
}

void UIRenderer::Shutdown() {
    Gpu& g = G();
    // Names are deleted only in the context that made them; in another one the same numbers could
    // belong to other objects.
    if (g.context && g.context == SDL_GL_GetCurrentContext() && !g.failed) {
        glDeleteProgram(g.program);
        glDeleteBuffers(1, &g.vbo);
        glDeleteVertexArrays(1, &g.vao);
    }
    // With context null again, a later Draw builds everything anew.
    g = Gpu{};
    UITexture::ContextChanged();
}

} // namespace td
