#include "engine/render/gl/GlShadows.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlProgram.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/gl/Culling.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/StaticBatcher.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace td {

namespace {

// How much further than the wanted shadow distance the map reaches, as a fraction of it: the
// camera can move that far before the still casters' map is drawn again.
constexpr float kShadowMargin = 0.2f;

} // namespace

GlShadows::TexelRect GlShadows::TexelRect::Union(const TexelRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

bool GlShadows::Init() {
    depthProgram_ = LinkGlProgram(GlslHeader() + gl::kDepthVs, GlslHeader() + gl::kDepthFs, "depth");
    if (!depthProgram_) return false;
    depthViewProj_ = glGetUniformLocation(depthProgram_, "uViewProj");
    glGenVertexArrays(1, &emptyVao_);

    // Sixteen bits of depth resolve a few millimetres over the map's depth range, far finer than the
    // casters' offset, in half the memory of 24 (which a software driver keeps in 32).
    // Two maps with hardware depth comparison (bilinear PCF where the driver filters): the still
    // casters' map, kept between frames, and the live one (a copy of it with the moving casters
    // drawn on top).
    bool mapsOk = true;
    for (Map* m : {&static_, &live_}) {
        glGenTextures(1, &m->tex);
        glBindTexture(GL_TEXTURE_2D, m->tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kSize, kSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        const GLint wrap = BorderLit() ? GL_CLAMP_TO_BORDER : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        if (BorderLit()) {
            const GLfloat farDepth[4] = {1, 1, 1, 1};
            glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farDepth);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &m->fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m->fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m->tex, 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        mapsOk = mapsOk && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The copy reads raw depth, without the comparison the maps are set up for.
    glGenSamplers(1, &rawDepthSampler_);
    glSamplerParameteri(rawDepthSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(rawDepthSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(rawDepthSampler_, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    copyProgram_ = LinkGlProgram(GlslHeader() + gl::kDepthCopyVs, GlslHeader() + gl::kDepthCopyFs, "shadow copy");
    if (!mapsOk || !copyProgram_) {
        Log::Warn("render", "shadow map framebuffer incomplete; shadows off");
        available_ = false;
    } else {
        glUseProgram(copyProgram_);
        glUniform1i(glGetUniformLocation(copyProgram_, "uDepth"), 2);
        glUseProgram(0);
    }
    return true;
}

void GlShadows::ShowNone() {
    Begin(static_);
    glClear(GL_DEPTH_BUFFER_BIT);
    staticKey_ = Key{};
    liveKey_ = Key{};
    texture_ = static_.tex;
}

bool GlShadows::BorderLit() { return epoxy_is_desktop_gl(); }

GlShadows::~GlShadows() {
    // The context may already be gone at exit; only free what a live context owns.
    if (!Window::Current()) return;
    for (Map* m : {&static_, &live_}) {
        glDeleteFramebuffers(1, &m->fbo);
        glDeleteTextures(1, &m->tex);
    }
    glDeleteSamplers(1, &rawDepthSampler_);
    glDeleteProgram(depthProgram_);
    glDeleteProgram(copyProgram_);
    glDeleteVertexArrays(1, &emptyVao_);
}

// The sun's shadow covers a sphere in front of the camera. The map's frame moves in whole
// steps of a fraction of that radius (the map reaches that much further), so it holds still
// while the camera moves a little: the still casters' map is drawn again only when the frame,
// the light or the casters change, and its edges never crawl.
Mat4 GlShadows::Frame(const Camera& camera, float aspect, float distance, const Vec3& lightDir) const {
    const Transform& ct = camera.transform();
    float radius = distance * 0.5f;
    if (camera.orthographic) radius = std::max(radius, camera.orthographicSize * std::max(aspect, 1.0f) * 1.15f);
    const Vec3 wanted = ct.position() + ct.forward() * radius;

    // The map's rows run along the world's x axis, as the edges of steps and slabs across a
    // course do: their shadows' edges then follow the texel rows instead of crossing them in a
    // staircase.
    Vec3 rows = Vec3(1, 0, 0) - lightDir * lightDir.x;
    if (glm::length(rows) < 0.1f) rows = Vec3(0, 0, 1) - lightDir * lightDir.z;  // light along x
    const Vec3 up = glm::cross(glm::normalize(rows), lightDir);
    const Mat4 lightRot = glm::lookAt(Vec3(0), lightDir, up);
    const float reach = radius * (1 + kShadowMargin);  // half the side of the map
    const float texel = 2 * reach / float(kSize);
    // Whole texels, and at most the margin, so rounding to it keeps the wanted sphere inside.
    const float step = std::max(std::floor(radius * kShadowMargin / texel), 1.0f) * texel;
    const Vec3 c = glm::round(Vec3(lightRot * Vec4(wanted, 1)) / step) * step;
    const Vec3 centre = Vec3(glm::inverse(lightRot) * Vec4(c, 1));
    const float depthRange = reach * 4;
    Mat4 lightView = glm::lookAt(centre - lightDir * depthRange * 0.5f, centre, up);
    Mat4 lightProj = glm::ortho(-reach, reach, -reach, reach, 0.0f, depthRange);
    return lightProj * lightView;
}

void GlShadows::Begin(const Map& map) {
    glBindFramebuffer(GL_FRAMEBUFFER, map.fbo);
    glViewport(0, 0, kSize, kSize);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

// Casters' depth is pushed a little away from the light, so lit surfaces do not shadow
// themselves.
void GlShadows::BeginCasters() {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(depthProgram_);
    glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, glm::value_ptr(shadowMat_));
}

void GlShadows::DrawStaticCasters(const StaticBatcher& batcher, const Vec4 planes[6], uint32_t mask, Drawer& drawer) {
    glClear(GL_DEPTH_BUFFER_BIT);
    glDepthFunc(GL_LESS);
    BeginCasters();
    for (const StaticChunk& c : batcher.shadowChunks())
        if (c.members > 0 && InMask(c.layer, mask) && SphereVisible(planes, c.sphere)) drawer.DrawMerged(*c.mesh);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// The patch of the map a caster's bounding sphere covers, with a texel to spare for the
// filtering and the depth offset.
GlShadows::TexelRect GlShadows::TexelsUnder(const Vec4& sphere) const {
    const Vec4 c = shadowMat_ * Vec4(Vec3(sphere), 1);  // orthographic: w is 1
    const float perMetre = glm::length(Vec3(shadowMat_[0][0], shadowMat_[1][0], shadowMat_[2][0]));
    const float half = float(kSize) * 0.5f, r = sphere.w * perMetre * half + 2;
    const float x = (c.x + 1) * half, y = (c.y + 1) * half;
    auto clampTexel = [](float v) { return std::clamp(int(v), 0, kSize); };
    return {clampTexel(std::floor(x - r)), clampTexel(std::floor(y - r)), clampTexel(std::ceil(x + r)),
            clampTexel(std::ceil(y + r))};
}

// Raw depth texel for texel: the live map starts as the still casters' map.
void GlShadows::CopyStaticShadows(const TexelRect& patch) {
    if (patch.Empty()) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(patch.x0, patch.y0, patch.x1 - patch.x0, patch.y1 - patch.y0);
    glDepthFunc(GL_ALWAYS);
    glUseProgram(copyProgram_);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, static_.tex);
    glBindSampler(2, rawDepthSampler_);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindSampler(2, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glDepthFunc(GL_LESS);
    glDisable(GL_SCISSOR_TEST);
}

bool GlShadows::Draw(const Camera& camera, float aspect, float distance, const Vec3& lightDir,
                     const StaticBatcher& batcher, Drawer& drawer, RenderStats& stats) {
    shadowMat_ = Frame(camera, aspect, distance, lightDir);
    Vec4 planes[6];
    ExtractPlanes(shadowMat_, planes);
    const uint32_t mask = camera.cullingMask;
    bool drawn = false;
    const Key key{shadowMat_, mask, batcher.shadowVersion(), true};
    if (!(key == staticKey_)) {
        Begin(static_);
        DrawStaticCasters(batcher, planes, mask, drawer);
        staticKey_ = key;
        drawn = true;
        ++stats.staticShadowDraws;
    }
    for (const StaticChunk& c : batcher.shadowChunks())
        if (c.members > 0 && InMask(c.layer, mask) && SphereVisible(planes, c.sphere)) stats.shadowCasters += c.members;

    // The moving casters, one instanced draw per mesh, over a copy of the still ones.
    moving_.clear();
    for (MeshRenderer* r : MeshRenderer::All()) {
        const auto& mat = r->sharedMaterial();
        const auto& mesh = r->mesh();
        if (!mesh || !mat || !r->castShadows || !mat->castShadows || mat->IsTransparent() || mesh->indices.empty() ||
            mat->shader == ShaderKind::Sky)
            continue;
        if (batcher.IsMergedCaster(*r) || !InMask(r->gameObject()->layer(), mask)) continue;
        if (!SphereVisible(planes, r->WorldBoundingSphere())) continue;
        moving_.push_back(r);
    }
    stats.shadowCasters += int(moving_.size());
    if (moving_.empty()) {
        texture_ = static_.tex;
        return drawn;
    }
    // The live map differs from the still one only where moving casters were drawn: copying
    // back that patch and the one they cover now is enough, unless the still map was redrawn.
    TexelRect patch;
    for (const MeshRenderer* r : moving_) patch = patch.Union(TexelsUnder(r->WorldBoundingSphere()));
    Begin(live_);
    if (!(liveKey_ == staticKey_)) CopyStaticShadows({0, 0, kSize, kSize});
    else CopyStaticShadows(patch.Union(liveDirty_));
    liveKey_ = staticKey_;
    liveDirty_ = patch;
    std::sort(moving_.begin(), moving_.end(),
              [](const MeshRenderer* a, const MeshRenderer* b) { return a->casterMesh() < b->casterMesh(); });
    BeginCasters();
    drawer.DrawInstancedRuns(moving_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    texture_ = live_.tex;
    return true;
}

} // namespace td
