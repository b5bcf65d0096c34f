// The OpenGL backend: a forward renderer for low-poly scenes.
// [X] GL 3.3 core or ES 3.0; shaders in the GLSL subset the two share, one variant per feature set
// [X] one directional light with a 1024² shadow map fitted around the view, its rows along the
//     world x axis; two bilinear taps on a GPU, one on a software rasteriser
// [X] hemisphere ambient, linear or exponential fog (per vertex), the procedural sky baked into
//     a cube map (256² faces, 512² with stars) when it or the sun changes and drawn at the far
//     plane
// [X] opaque copies of a mesh and material drawn in one instanced call, nearest batches first;
//     then the sky; then transparent meshes and particles back to front
// [X] particles as the octagon around their circle (squares as squares), fading out as they
//     grow to fill the view
// [X] meshes and textures uploaded on first use and again after a change; freed when released
// [ ] no MSAA, no HDR, no post effects; one shadow cascade
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/gl/Culling.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlShadows.h"
#include "engine/render/gl/StaticBatcher.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace td {

namespace {

constexpr int kMaxParticles = 16384;  // drawn per camera
// Each particle is drawn as an eight-cornered outline, a fan of six triangles: round shapes as
// the octagon around their circle (a sixth fewer pixels than its square, all of them clear), a
// square as its corners and edge midpoints. Corners in the quad's half axes, -1..1.
constexpr int kOutlineCorners = 8;
constexpr float kOct = 0.41421356f;  // tan 22.5°: where the octagon's edges cross the square's
constexpr Vec2 kRoundOutline[kOutlineCorners] = {{1, -kOct}, {1, kOct},   {kOct, 1},   {-kOct, 1},
                                                {-1, kOct}, {-1, -kOct}, {-kOct, -1}, {kOct, -1}};
constexpr Vec2 kSquareOutline[kOutlineCorners] = {{1, -1}, {1, 0},  {1, 1},  {0, 1},
                                                 {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};
// Cube face sizes of the baked sky (px). Gradients, the sun's glow and clouds look the same
// from half the size stars need to stay points.
constexpr int kSkyFace = 256;
constexpr int kStarrySkyFace = 512;
// A particle wider than this fraction of the view's height starts to fade out, and is gone at
// kCoverGone: that close, a puff only veils the view, and shading it would cost much of the
// screen again for every one of them.
constexpr float kCoverFadeStart = 0.1f, kCoverGone = 0.25f;
// Particles fainter than this at their centre (opacity, 0..1) are left out.
constexpr float kMinParticleAlpha = 1.0f / 255.0f;

// ---- Programs ---------------------------------------------------------------------------------

GLuint Link(const std::string& vs, const std::string& fs, const char* what) { return LinkGlProgram(vs, fs, what); }

std::string Header() { return GlslHeader(); }

// Features are compiled in rather than switched by uniforms: a software rasteriser runs both
// sides of a branch, so a shader without the unused paths is much cheaper per pixel.
std::string Defines(std::initializer_list<std::pair<const char*, int>> defs) {
    std::string out;
    for (auto& [name, value] : defs) out += std::string("#define ") + name + " " + std::to_string(value) + "\n";
    return out;
}

// Surface program variants: lit, textured, shadowed, fog mode (2 bits), specular, hard shadows.
int SurfaceKey(bool lit, bool textured, bool shadowed, int fog, bool specular, bool hardShadows = false) {
    return (lit ? 1 : 0) | (textured ? 2 : 0) | (lit && shadowed ? 4 : 0) | (fog << 3) | (lit && specular ? 32 : 0) |
           (lit && shadowed && hardShadows ? 64 : 0);
}

// Looks up a program's uniforms, each into its field by its name in the shader source.
void FindUniforms(GLuint program, std::initializer_list<std::pair<GLint*, const char*>> uniforms) {
    for (auto& [location, name] : uniforms) *location = glGetUniformLocation(program, name);
}

// Uniforms shared by the surface and particle programs.
struct SceneUniforms {
    GLint viewProj, lightDir, lightColor, ambSky, ambGround, camPos, shadowMap, shadowStrength, shadowTexel, fog,
        fogColor;
    void Find(GLuint p) {
        FindUniforms(p, {{&viewProj, "uViewProj"}, {&lightDir, "uLightDir"}, {&lightColor, "uLightColor"},
                         {&ambSky, "uAmbSky"}, {&ambGround, "uAmbGround"}, {&camPos, "uCamPos"},
                         {&shadowMap, "uShadowMap"}, {&shadowStrength, "uShadowStrength"},
                         {&shadowTexel, "uShadowTexel"}, {&fog, "uFog"}, {&fogColor, "uFogColor"}});
    }
};

struct SurfaceProgram {
    GLuint id = 0;
    SceneUniforms scene;
    GLint shadowMat, texScale, color, emission, tex, smooth;
    void Find() {
        scene.Find(id);
        FindUniforms(id, {{&shadowMat, "uShadowMat"}, {&texScale, "uTexScale"}, {&color, "uColor"},
                          {&emission, "uEmission"}, {&tex, "uTex"}, {&smooth, "uSmooth"}});
    }
};

struct ParticleProgram {
    GLuint id = 0;
    SceneUniforms scene;
    void Find() { scene.Find(id); }
};

// Particle program variants: fog mode (2 bits), shape (2 bits), lit, additive.
constexpr int kParticleVariants = 64;
int ParticleKey(int fog, const ParticleSettings& s) {
    return (fog & 3) | (int(s.particleShape) << 2) | (s.lit ? 16 : 0) | (s.blend == BlendMode::Additive ? 32 : 0);
}

struct SkyProgram {
    GLuint id = 0;
    GLint face, top, horizon, bottom, sun, sunDir, params, cloudColor, clouds;
    void Find() {
        FindUniforms(id, {{&face, "uFace"}, {&top, "uTop"}, {&horizon, "uHorizon"}, {&bottom, "uBottom"},
                          {&sun, "uSun"}, {&sunDir, "uSunDir"}, {&params, "uSkyP"}, {&cloudColor, "uCloudColor"},
                          {&clouds, "uClouds"}});
    }
};

struct InstanceData {
    Vec4 model[4];
    Vec3 normal[3];
};

// Copies of one mesh with one material and shader, drawn by one instanced call.
struct Batch {
    const Material* material;
    const Mesh* mesh;
    int key;
    size_t first, count;
    float depth;  // of its nearest instance
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
    uint32_t version = 0;
};

struct GpuTexture {
    GLuint id = 0;
    uint32_t version = 0;
};

struct ParticleVertex {
    Vec3 pos;
    Vec2 uv;
    Vec4 color;
};

// One thing to draw in the transparent pass.
struct TransparentItem {
    float depth;
    MeshRenderer* renderer;
    ParticleSystem* particles;
    size_t firstQuad = 0, quads = 0;  // particles: where this system's outlines sit in the stream
};

struct OpaqueItem {
    int key;
    float depth;
    MeshRenderer* renderer;
};

// Per view: what the camera sees and how it is lit.
struct View {
    Mat4 viewProj{1};
    Vec3 position{0}, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
    Vec4 planes[6];
    uint32_t mask = ~0u;
    // Height of the view (m) at a depth of one metre, or at any depth when orthographic.
    float height = 1;
    bool orthographic = false;

    /// How much a particle `size` metres across and `depth` metres ahead is left visible
    /// (0..1), by the fraction of the view's height it covers.
    float CoverFade(float size, float depth) const {
        const float cover = size / (orthographic ? height : height * std::max(depth, 1e-3f));
        return std::clamp((kCoverGone - cover) / (kCoverGone - kCoverFadeStart), 0.0f, 1.0f);
    }
};

void Uniform(GLint loc, const Color& c) { glUniform3f(loc, c.r, c.g, c.b); }
void Uniform(GLint loc, const Vec3& v) { glUniform3f(loc, v.x, v.y, v.z); }
void Uniform(GLint loc, const Mat4& m) { glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(m)); }

bool Visible(const GameObject* go, uint32_t mask) { return InMask(go->layer(), mask); }

// The bound framebuffer's pixels from its corner, opaque, rows from the top as our images keep them.
void ReadPixels(int width, int height, PixelImage& out) {
    std::vector<uint8_t> px(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    out.Assign(width, height, std::move(px));
    out.FlipRows();
}

class GlBackend : public RenderBackend, private GlShadows::Drawer {
public:
    bool Init();
    ~GlBackend() override;

    bool IsNull() const override { return false; }
    void RenderFrame(int width, int height) override;
    bool RenderToImage(Camera& camera, int width, int height, PixelImage& out) override;
    bool ReadFramebuffer(int width, int height, PixelImage& out) override;
    RenderStats stats() const override { return stats_; }
    void SkipShadowsOnce() override { skipShadows_ = true; }

private:
    void FreeReleased();
    GpuMesh* Upload(const Mesh& mesh);
    GLuint Upload(const Texture& tex);
    void ShadowPass(const Camera& camera, float aspect, bool drawMaps = true);
    void DrawCamera(Camera& camera, int x, int y, int w, int h);
    /// Sets the camera's viewport and clears it as its clear flags say (`sky`: the skybox drawn).
    void ClearView(const Camera& camera, int x, int y, int w, int h, const Material* sky);
    void SetSceneUniforms(const SceneUniforms& u, const View& v);
    int KeyOf(const MeshRenderer& r) const;
    int KeyOf(const Material& m, bool receiveShadows) const;
    void DrawMerged(const Mesh& mesh) override;
    void DrawInstancedRuns(const std::vector<MeshRenderer*>& renderers) override;
    void SetMaterial(const Material& m);
    size_t AddInstance(const MeshRenderer& r);
    void UploadInstances();
    void DrawInstanced(const Mesh& mesh, size_t first, size_t count);
    void SizeSky(int face);
    void BakeSky(const Material& sky, const Camera& camera, float aspect);
    void DrawSky(const Camera& camera, float aspect);
    /// Appends the system's camera-facing outlines to quadVerts_; returns how many.
    size_t BuildParticles(const ParticleSystem& ps, const View& v);
    void DrawParticles(const TransparentItem& item);
    void MakeParticleBuffers();
    void RestoreState(int width, int height);

    SurfaceProgram* Surface(int key);
    ParticleProgram* Particles(int key);
    SkyProgram* SkyVariant(bool stars, bool clouds);
    void BindSurface(SurfaceProgram* p, const View& v);

    std::unordered_map<int, SurfaceProgram> surfaces_;
    ParticleProgram particles_[kParticleVariants];
    SkyProgram skies_[4];
    GLuint skyCubeProgram_ = 0;
    GLint skyCubeInvViewProj_ = -1;
    GLuint skyBake_ = 0, skyCube_ = 0, skyFbo_ = 0;
    int skyFace_ = 0;  // the textures' face size, 0 before the first bake
    // What the cube holds, so it is baked again only when the sky or the sun moves.
    const Material* bakedSky_ = nullptr;
    SkyParams bakedParams_;
    Vec3 bakedSun_{0};
    uint32_t bakedFaces_ = 0;  // bit f: cube face f holds the baked sky
    SurfaceProgram* surface_ = nullptr;  // bound now
    ParticleProgram* particle_ = nullptr;
    int fogMode_ = 0;
    GLuint emptyVao_ = 0;
    GLuint particleVao_ = 0, particleEbo_ = 0;
    GlShadows shadows_;
    bool shadowDrawn_ = false;    // a shadow map was drawn for the camera about to be drawn
    bool skipShadows_ = false;    // the next on-screen frame leaves the maps empty
    bool softwareRaster_ = false;  // llvmpipe and the like: see DrawCamera
    GLuint whiteTex_ = 0;
    GLuint offFbo_ = 0, offColor_ = 0, offDepth_ = 0;
    int offW_ = 0, offH_ = 0;

    StaticBatcher batcher_;
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, GpuTexture> textures_;

    bool shadowsOn_ = false;
    bool hardShadows_ = false;
    Vec3 lightDir_{0, -1, 0};
    Color lightColor_ = Color::Black();
    float shadowStrength_ = 0;

    // Streamed data goes round a ring of buffers: refilling one that a pending draw still reads
    // would make a software driver stop and finish that draw first.
    static constexpr int kStreamBuffers = 8;
    GLuint stream_[kStreamBuffers] = {};
    int streamNext_ = 0;
    GLuint NextStreamBuffer() { return stream_[streamNext_++ % kStreamBuffers]; }
    GLuint instanceVbo_ = 0;  // the buffer holding this pass's instances
    GLuint particleBuf_ = 0;  // the buffer holding this camera's particle quads
    std::vector<InstanceData> instances_;
    std::vector<Batch> batches_;
    std::vector<OpaqueItem> opaque_;
    std::vector<TransparentItem> transparent_;
    std::vector<ParticleVertex> quadVerts_;
    std::vector<std::pair<float, const Particle*>> sortedParticles_;
    RenderStats stats_;
};

SurfaceProgram* GlBackend::Surface(int key) {
    auto it = surfaces_.find(key);
    if (it != surfaces_.end()) return it->second.id ? &it->second : nullptr;
    SurfaceProgram& p = surfaces_[key];
    std::string defs = Defines({{"LIT", key & 1}, {"TEXTURED", (key >> 1) & 1},
                                {"SHADOWS", (key >> 2) & 1 ? ((key >> 6) & 1 ? 2 : 1) : 0},
                                {"FOG_MODE", (key >> 3) & 3}, {"SPECULAR", (key >> 5) & 1},
                                {"BORDER_LIT", GlShadows::BorderLit() ? 1 : 0}});
    p.id = Link(Header() + defs + gl::kFogGlsl + gl::kLightingGlsl + gl::kSurfaceVs,
                Header() + defs + gl::kLightingGlsl + gl::kShadowGlsl + gl::kSurfaceFs,
                "surface");
    if (!p.id) return nullptr;
    p.Find();
    return &p;
}

ParticleProgram* GlBackend::Particles(int key) {
    ParticleProgram& p = particles_[key & (kParticleVariants - 1)];
    if (!p.id) {
        std::string defs = Defines({{"SHADOWS", 0}, {"FOG_MODE", key & 3}, {"SHAPE", (key >> 2) & 3},
                                    {"PARTICLE_LIT", (key >> 4) & 1}, {"ADDITIVE", (key >> 5) & 1}});
        p.id = Link(Header() + defs + gl::kFogGlsl + gl::kLightingGlsl + gl::kParticleVs,
                    Header() + defs + gl::kLightingGlsl + gl::kParticleFs, "particle");
        if (!p.id) return nullptr;
        p.Find();
    }
    return &p;
}

SkyProgram* GlBackend::SkyVariant(bool stars, bool clouds) {
    SkyProgram& p = skies_[(stars ? 1 : 0) | (clouds ? 2 : 0)];
    if (!p.id) {
        std::string defs = Defines({{"BAKE", 1}, {"STARS", stars ? 1 : 0}, {"CLOUDS", clouds ? 1 : 0}});
        p.id = Link(Header() + defs + gl::kSkyVs, Header() + defs + gl::kSkyFs, "sky");
        if (!p.id) return nullptr;
        p.Find();
    }
    return &p;
}

bool GlBackend::Init() {
    // One program proves the driver builds our shaders; every other variant is built when first
    // drawn, so none is made that the scene never shows.
    if (!Surface(SurfaceKey(true, false, true, 1, false))) return false;
    const char* gpu = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string gpuName = gpu ? gpu : "";
    softwareRaster_ = gpuName.find("llvmpipe") != std::string::npos || gpuName.find("softpipe") != std::string::npos ||
                      gpuName.find("SwiftShader") != std::string::npos;

    glGenVertexArrays(1, &emptyVao_);
    // The instance attributes' values where no array feeds them: the identity (see DrawMerged).
    for (GLuint i = 0; i < 4; ++i) glVertexAttrib4f(4 + i, i == 0, i == 1, i == 2, i == 3);
    for (GLuint i = 0; i < 3; ++i) glVertexAttrib3f(8 + i, i == 0, i == 1, i == 2);
    glGenBuffers(kStreamBuffers, stream_);

    skyCubeProgram_ = Link(Header() + Defines({{"BAKE", 0}}) + gl::kSkyVs, Header() + gl::kSkyCubeFs, "sky cube");
    if (!skyCubeProgram_) return false;
    skyCubeInvViewProj_ = glGetUniformLocation(skyCubeProgram_, "uInvViewProj");
    // The sky's textures get their storage at the first bake (SizeSky).
    glGenTextures(1, &skyCube_);
    glGenTextures(1, &skyBake_);
    glGenFramebuffers(1, &skyFbo_);
    if (epoxy_is_desktop_gl()) glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);

    if (!shadows_.Init()) return false;

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTex_);
    glBindTexture(GL_TEXTURE_2D, whiteTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    return glGetError() == GL_NO_ERROR;
}

// Particles: outlines streamed each frame (pointed at in DrawParticles) and a fixed index
// buffer of their fans, made when the first particle is drawn (the menu shows none).
void GlBackend::MakeParticleBuffers() {
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleEbo_);
    glBindVertexArray(particleVao_);
    for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
    std::vector<uint32_t> idx;
    idx.reserve(size_t(kMaxParticles) * (kOutlineCorners - 2) * 3);
    for (uint32_t q = 0; q < uint32_t(kMaxParticles); ++q)
        for (uint32_t k = 1; k + 1 < uint32_t(kOutlineCorners); ++k)
            idx.insert(idx.end(), {q * kOutlineCorners, q * kOutlineCorners + k, q * kOutlineCorners + k + 1});
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleEbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

GlBackend::~GlBackend() {
    // The context may already be gone at exit; only free what a live context owns.
    if (!Window::Current()) return;
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    for (auto& [key, p] : surfaces_) glDeleteProgram(p.id);
    for (auto& p : particles_) glDeleteProgram(p.id);
    for (auto& p : skies_) glDeleteProgram(p.id);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteBuffers(kStreamBuffers, stream_);
    glDeleteProgram(skyCubeProgram_);
    glDeleteTextures(1, &skyBake_);
    glDeleteTextures(1, &skyCube_);
    glDeleteFramebuffers(1, &skyFbo_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &particleEbo_);
    glDeleteTextures(1, &whiteTex_);
    if (offFbo_) {
        glDeleteFramebuffers(1, &offFbo_);
        glDeleteRenderbuffers(1, &offColor_);
        glDeleteRenderbuffers(1, &offDepth_);
    }
}

void GlBackend::FreeReleased() {
    for (uint64_t id : RenderResource::TakeReleased()) {
        if (auto it = meshes_.find(id); it != meshes_.end()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            meshes_.erase(it);
        } else if (auto t = textures_.find(id); t != textures_.end()) {
            glDeleteTextures(1, &t->second.id);
            textures_.erase(t);
        }
    }
}

GpuMesh* GlBackend::Upload(const Mesh& mesh) {
    GpuMesh& g = meshes_[mesh.resourceId()];
    if (g.version == mesh.version()) return &g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, color));
    } else {
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    g.count = GLsizei(mesh.indices.size());
    g.version = mesh.version();
    return &g;
}

GLuint GlBackend::Upload(const Texture& tex) {
    if (tex.image().empty()) return whiteTex_;
    GpuTexture& g = textures_[tex.resourceId()];
    if (g.version == tex.version()) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Our images keep rows from the top; GL samples v = 0 at the first row uploaded, so flip
    // to put the picture's bottom at v = 0 as meshes expect.
    PixelImage flipped = tex.image();
    flipped.FlipRows();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.width(), tex.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.pixels().data());
    bool point = tex.filterMode == FilterMode::Point;
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    GLint wrap = tex.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.version = tex.version();
    return g.id;
}

// The sun's light for the camera about to be drawn, and its shadow maps.
void GlBackend::ShadowPass(const Camera& camera, float aspect, bool drawMaps) {
    Light* sun = Light::main();
    lightColor_ = sun ? sun->EffectiveColor() : Color::Black();
    lightDir_ = sun ? glm::normalize(sun->transform().forward()) : Vec3(0, -1, 0);
    shadowStrength_ = sun ? std::clamp(sun->shadowStrength, 0.0f, 1.0f) : 0.0f;
    shadowsOn_ = sun && sun->shadows != LightShadows::None && shadows_.available();
    // A software rasteriser pays for every lookup of every pixel: soft shadows take the one
    // bilinear comparison of hard ones there (the map's rows along the course keep its edges
    // clean), and the second, offset one only on a GPU.
    hardShadows_ = sun && (sun->shadows == LightShadows::Hard || softwareRaster_);
    if (!shadowsOn_) return;
    // Shadows stay on, so the surfaces keep the programs they draw with from the next frame on.
    if (!drawMaps) {
        shadows_.ShowNone();
        shadowDrawn_ = true;
        return;
    }
    if (shadows_.Draw(camera, aspect, sun->shadowDistance, lightDir_, batcher_, *this, stats_)) shadowDrawn_ = true;
}

void GlBackend::SetSceneUniforms(const SceneUniforms& u, const View& v) {
    Uniform(u.viewProj, v.viewProj);
    Uniform(u.lightDir, lightDir_);
    Uniform(u.lightColor, lightColor_);
    Uniform(u.ambSky, RenderSettings::EffectiveAmbientSky());
    Uniform(u.ambGround, RenderSettings::EffectiveAmbientGround());
    Uniform(u.camPos, v.position);
    glUniform1i(u.shadowMap, 1);
    glUniform1f(u.shadowStrength, shadowStrength_);
    glUniform2f(u.shadowTexel, 1.0f / GlShadows::kSize, 1.0f / GlShadows::kSize);
    glUniform4f(u.fog, 0, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, RenderSettings::fogDensity);
    Uniform(u.fogColor, RenderSettings::EffectiveFogColor());
}

int GlBackend::KeyOf(const MeshRenderer& r) const { return KeyOf(*r.sharedMaterial(), r.receiveShadows); }

int GlBackend::KeyOf(const Material& m, bool receiveShadows) const {
    bool tex = m.mainTexture && !m.mainTexture->image().empty();
    return SurfaceKey(m.shader == ShaderKind::Lit, tex, shadowsOn_ && receiveShadows && m.receiveShadows, fogMode_,
                      m.smoothness > 0.01f, hardShadows_);
}

void GlBackend::BindSurface(SurfaceProgram* p, const View& v) {
    surface_ = p;
    glUseProgram(p->id);
    SetSceneUniforms(p->scene, v);
    // Clip space to the map's texture coordinates and depth, 0..1.
    const Mat4 toTexture = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
    Uniform(p->shadowMat, toTexture * shadows_.shadowMat());
    glUniform1i(p->tex, 0);
}

void GlBackend::SetMaterial(const Material& m) {
    const SurfaceProgram& sp = *surface_;
    glUniform4f(sp.color, m.color.r, m.color.g, m.color.b, m.color.a);
    Uniform(sp.emission, m.emission);
    glUniform1f(sp.smooth, std::clamp(m.smoothness, 0.0f, 1.0f));
    glUniform2f(sp.texScale, m.textureScale.x, m.textureScale.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.mainTexture ? Upload(*m.mainTexture) : whiteTex_);
}

size_t GlBackend::AddInstance(const MeshRenderer& r) {
    const Mat4& model = r.transform().localToWorldMatrix();
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
    InstanceData d;
    for (int i = 0; i < 4; ++i) d.model[i] = model[i];
    for (int i = 0; i < 3; ++i) d.normal[i] = nm[i];
    instances_.push_back(d);
    return instances_.size() - 1;
}

// Merged meshes are in world space already. Their vertex arrays never enable the instance
// attributes, so those read the current values, the identity, and nothing is set per draw.
void GlBackend::DrawMerged(const Mesh& mesh) {
    GpuMesh* g = Upload(mesh);
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += g->count / 3;
}

void GlBackend::DrawInstancedRuns(const std::vector<MeshRenderer*>& renderers) {
    instances_.clear();
    for (const MeshRenderer* r : renderers) AddInstance(*r);
    UploadInstances();
    for (size_t i = 0; i < renderers.size();) {
        size_t j = i;
        const Mesh* mesh = renderers[i]->casterMesh().get();
        while (j < renderers.size() && renderers[j]->casterMesh().get() == mesh) ++j;
        DrawInstanced(*mesh, i, j - i);
        i = j;
    }
}

void GlBackend::UploadInstances() {
    instanceVbo_ = NextStreamBuffer();
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(InstanceData)), instances_.data(),
                 GL_STREAM_DRAW);
}

void GlBackend::DrawInstanced(const Mesh& mesh, size_t first, size_t count) {
    GpuMesh* g = Upload(mesh);
    glBindVertexArray(g->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t base = first * sizeof(InstanceData);
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(4 + i);
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), (void*)(base + i * sizeof(Vec4)));
        glVertexAttribDivisor(4 + i, 1);
    }
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(8 + i);
        glVertexAttribPointer(8 + i, 3, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              (void*)(base + offsetof(InstanceData, normal) + i * sizeof(Vec3)));
        glVertexAttribDivisor(8 + i, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr, GLsizei(count));
    ++stats_.drawCalls;
    stats_.triangles += g->count / 3 * int(count);
}

Vec3 SunDirection() {
    Light* sun = Light::main();
    return sun ? -glm::normalize(sun->transform().forward()) : glm::normalize(Vec3(0.3f, 0.5f, 0.8f));
}

// The sky is drawn a face at a time into a plain texture and copied into a cube that is only
// ever sampled: a software driver finishes everything queued before a draw reads a texture it
// can render to. One face to draw into holds a sixth of what a second cube would.
void GlBackend::SizeSky(int face) {
    if (face == skyFace_) return;
    glBindTexture(GL_TEXTURE_CUBE_MAP, skyCube_);
    for (GLenum f = 0; f < 6; ++f)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_RGBA8, face, face, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    glBindTexture(GL_TEXTURE_2D, skyBake_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, face, face, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    skyFace_ = face;
}

// World directions of the camera's picture, as the sky cube is sampled with them.
Mat4 SkyInvViewProj(const Camera& camera, float aspect) {
    // Orthographic cameras still see a sky with depth: use a 60° lens for its directions.
    float fov = camera.orthographic ? 60.0f : std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    Mat4 rot = glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::mat4_cast(glm::inverse(camera.transform().rotation()));
    return glm::inverse(glm::perspective(fov * kDeg2Rad, aspect, 0.1f, 10.0f) * rot);
}

// The cube faces (bit f for GL's face f) the camera's picture samples: those of directions on
// a grid over it, a face a quarter turn wide being far wider than its cells. A direction near
// an edge marks both faces, which filtering across the edge reads.
uint32_t FacesSeen(const Camera& camera, float aspect) {
    constexpr int kSteps = 32;
    constexpr float kEdge = 0.98f;  // second-largest axis within 2 % of the largest: both faces
    const Mat4 inv = SkyInvViewProj(camera, aspect);
    uint32_t faces = 0;
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j) {
            const Vec4 w = inv * Vec4(2.0f * float(i) / kSteps - 1, 2.0f * float(j) / kSteps - 1, 1, 1);
            const Vec3 d = Vec3(w) / w.w;
            const Vec3 a = glm::abs(d);
            const float most = std::max({a.x, a.y, a.z});
            for (int axis = 0; axis < 3; ++axis)
                if (a[axis] >= most * kEdge) faces |= 1u << (axis * 2 + (d[axis] < 0 ? 1 : 0));
        }
    return faces;
}

// A new sky is baked into the faces this camera sees, the rest at the next bake (the next
// camera drawn, or the next frame), so the first picture waits for half the cube at most.
void GlBackend::BakeSky(const Material& sky, const Camera& camera, float aspect) {
    constexpr uint32_t kAllFaces = 0x3f;
    const SkyParams& p = sky.sky;
    const Vec3 sunDir = SunDirection();
    const bool same = bakedSky_ == &sky && std::memcmp(&bakedParams_, &p, sizeof p) == 0 &&
                      glm::distance(bakedSun_, sunDir) < 1e-4f;
    if (same && bakedFaces_ == kAllFaces) return;
    if (!same) bakedFaces_ = 0;
    const uint32_t bake = (same ? kAllFaces : FacesSeen(camera, aspect)) & ~bakedFaces_;
    SkyProgram* sp = SkyVariant(p.stars > 0, p.clouds > 0);
    if (!sp) return;
    const int face = p.stars > 0 ? kStarrySkyFace : kSkyFace;
    SizeSky(face);
    GLint oldFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, skyFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, skyBake_, 0);
    glViewport(0, 0, face, face);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(sp->id);
    Uniform(sp->top, p.top);
    Uniform(sp->horizon, p.horizon);
    Uniform(sp->bottom, p.bottom);
    Uniform(sp->sun, p.sun);
    Uniform(sp->sunDir, sunDir);
    glUniform4f(sp->params, std::max(p.exponent, 0.01f), p.sunSize, p.sunGlow, p.stars);
    Uniform(sp->cloudColor, p.cloudColor);
    glUniform1f(sp->clouds, p.clouds);
    // Columns: where a face's x, y and centre point, in GL's cube-face layout.
    const glm::mat3 faces[6] = {
        {{0, 0, -1}, {0, -1, 0}, {1, 0, 0}},  {{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
        {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}},   {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
    };
    glBindVertexArray(emptyVao_);
    glBindTexture(GL_TEXTURE_CUBE_MAP, skyCube_);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    for (GLenum f = 0; f < 6; ++f) {
        if (!(bake & (1u << f))) continue;
        glUniformMatrix3fv(sp->face, 1, GL_FALSE, glm::value_ptr(faces[f]));
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glCopyTexSubImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, 0, 0, 0, 0, face, face);
    }
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(oldFbo));
    bakedSky_ = &sky;
    bakedParams_ = p;
    bakedSun_ = sunDir;
    bakedFaces_ |= bake;
}

void GlBackend::DrawSky(const Camera& camera, float aspect) {
    const Mat4 inv = SkyInvViewProj(camera, aspect);
    glUseProgram(skyCubeProgram_);
    Uniform(skyCubeInvViewProj_, inv);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, skyCube_);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    ++stats_.drawCalls;
}

size_t GlBackend::BuildParticles(const ParticleSystem& ps, const View& v) {
    const ParticleSettings& s = ps.settings;
    if (ps.particles().empty()) return 0;
    // Back to front within the system, so smoke layers blend in order.
    sortedParticles_.clear();
    for (const Particle& p : ps.particles()) sortedParticles_.push_back({glm::dot(ps.WorldPosition(p) - v.position, v.forward), &p});
    if (s.blend != BlendMode::Additive)
        std::sort(sortedParticles_.begin(), sortedParticles_.end(), [](auto& a, auto& b) { return a.first > b.first; });
    const size_t start = quadVerts_.size();
    const Quat rot = ps.transform().rotation();
    const Vec2* outline = s.particleShape == ParticleShape::Square ? kSquareOutline : kRoundOutline;
    for (auto& [depth, pp] : sortedParticles_) {
        if (depth < 0) continue;
        const Particle& p = *pp;
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        float size = p.size * Lerp(1.0f, s.sizeOverLifeEnd, t);
        Color c = p.color * Color::Lerp(Color::White(), s.colorOverLifeEnd, t);
        c.a *= v.CoverFade(size, depth);
        if (c.a < kMinParticleAlpha) continue;
        Vec4 col = c.ToVec4();
        Vec3 pos = ps.WorldPosition(p);
        Vec3 a, b;  // half axes of the quad
        if (s.renderMode == ParticleRenderMode::Stretched) {
            Vec3 vel = s.worldSpace ? p.velocity : rot * p.velocity;
            Vec3 along = vel - v.forward * glm::dot(vel, v.forward);
            float len = glm::length(along);
            Vec3 axis = len > 1e-4f ? along / len : v.up;
            Vec3 side = glm::normalize(glm::cross(axis, v.forward));
            a = side * (size * 0.5f);
            b = axis * (0.5f * (size + glm::length(vel) * s.lengthScale));
        } else {
            float r = p.rotation * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
            a = (v.right * cs + v.up * sn) * (size * 0.5f);
            b = (v.up * cs - v.right * sn) * (size * 0.5f);
        }
        for (int k = 0; k < kOutlineCorners; ++k) {
            const Vec2 q = outline[k];
            quadVerts_.push_back({pos + a * q.x + b * q.y, q * 0.5f + 0.5f, col});
        }
        if (quadVerts_.size() - start >= size_t(kMaxParticles) * kOutlineCorners) break;
    }
    return (quadVerts_.size() - start) / kOutlineCorners;
}

void GlBackend::DrawParticles(const TransparentItem& item) {
    if (item.quads == 0) return;
    const ParticleSettings& s = item.particles->settings;
    if (s.blend == BlendMode::Additive) glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (!particleVao_) MakeParticleBuffers();
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuf_);
    // Point at this system's quads, so the shared index buffer starts at its first one.
    const size_t base = item.firstQuad * kOutlineCorners * sizeof(ParticleVertex);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), (void*)(base + offsetof(ParticleVertex, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), (void*)(base + offsetof(ParticleVertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          (void*)(base + offsetof(ParticleVertex, color)));
    glDrawElements(GL_TRIANGLES, GLsizei(item.quads * (kOutlineCorners - 2) * 3), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.particles += int(item.quads);
}

void GlBackend::ClearView(const Camera& camera, int x, int y, int w, int h, const Material* sky) {
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: {
        Color c = sky ? sky->sky.horizon : camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    glDisable(GL_SCISSOR_TEST);
}

void GlBackend::DrawCamera(Camera& camera, int x, int y, int w, int h) {
    const float aspect = float(w) / float(std::max(h, 1));
    View v;
    const Transform& t = camera.transform();
    v.viewProj = camera.projectionMatrix(aspect) * camera.viewMatrix();
    v.position = t.position();
    v.forward = glm::normalize(t.forward());
    v.right = glm::normalize(t.right());
    v.up = glm::normalize(t.up());
    v.mask = camera.cullingMask;
    v.orthographic = camera.orthographic;
    v.height = camera.orthographic ? 2 * camera.orthographicSize
                                   : 2 * std::tan(0.5f * std::clamp(camera.fieldOfView, 1.0f, 179.0f) * kDeg2Rad);
    ExtractPlanes(v.viewProj, v.planes);

    const std::shared_ptr<Material>& sky = RenderSettings::skybox();
    const bool drawSky = camera.clearFlags == CameraClearFlags::Skybox && sky;
    if (drawSky) BakeSky(*sky, camera, aspect);

    fogMode_ = !RenderSettings::fog ? 0 : RenderSettings::fogMode == FogMode::Linear ? 1
             : RenderSettings::fogMode == FogMode::Exponential ? 2 : 3;

    // Gather what this camera sees.
    opaque_.clear();
    transparent_.clear();
    for (MeshRenderer* r : MeshRenderer::All()) {
        const auto& mat = r->sharedMaterial();
        const auto& mesh = r->mesh();
        if (!mesh || !mat || mesh->indices.empty() || mat->shader == ShaderKind::Sky) continue;
        if (batcher_.IsMerged(*r) || !Visible(r->gameObject(), v.mask)) continue;
        Vec4 sphere = r->WorldBoundingSphere();
        if (!SphereVisible(v.planes, sphere)) continue;
        float depth = glm::dot(Vec3(sphere) - v.position, v.forward);
        if (mat->IsTransparent()) transparent_.push_back({depth, r, nullptr});
        else opaque_.push_back({KeyOf(*r), depth, r});
    }
    for (ParticleSystem* ps : ParticleSystem::All()) {
        if (ps->particles().empty() || !Visible(ps->gameObject(), v.mask)) continue;
        transparent_.push_back({glm::dot(ps->transform().position() - v.position, v.forward), nullptr, ps});
    }
    // By shader variant, material and mesh (one instanced draw each), nearest first within.
    std::sort(opaque_.begin(), opaque_.end(), [](const OpaqueItem& a, const OpaqueItem& b) {
        if (a.key != b.key) return a.key < b.key;
        const Material* ma = a.renderer->sharedMaterial().get();
        const Material* mb = b.renderer->sharedMaterial().get();
        if (ma != mb) return ma < mb;
        const Mesh* ea = a.renderer->mesh().get();
        const Mesh* eb = b.renderer->mesh().get();
        if (ea != eb) return ea < eb;
        return a.depth < b.depth;
    });
    // Back to front in half-metre slices; within a slice (the parts of one effect) glows go
    // over smoke. Slices keep the ordering strict, as sorting needs.
    auto glows = [](const TransparentItem& t) {
        return t.particles ? t.particles->settings.blend == BlendMode::Additive
                           : t.renderer->sharedMaterial()->blend == BlendMode::Additive;
    };
    std::sort(transparent_.begin(), transparent_.end(), [&](const TransparentItem& a, const TransparentItem& b) {
        float sa = std::floor(a.depth * 2), sb = std::floor(b.depth * 2);
        if (sa != sb) return sa > sb;
        bool ga = glows(a), gb = glows(b);
        if (ga != gb) return gb;
        return a.depth > b.depth;
    });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the view mirrors z, so outward faces arrive clockwise
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows_.texture());
    glActiveTexture(GL_TEXTURE0);

    // Instances for the whole camera: the identity for merged chunks, opaque batches, then one
    // per transparent mesh.
    instances_.clear();
    batches_.clear();
    for (const StaticChunk& c : batcher_.chunks()) {
        if (c.members == 0 || !InMask(c.layer, v.mask) || !SphereVisible(v.planes, c.sphere)) continue;
        // By its centre, as single pieces are: a chunk under everything (the ground) draws last.
        float depth = glm::dot(Vec3(c.sphere) - v.position, v.forward);
        batches_.push_back({c.material.get(), c.mesh.get(), KeyOf(*c.material, c.receiveShadows), 0, 0, depth});
    }
    for (const OpaqueItem& item : opaque_) {
        const Material* m = item.renderer->sharedMaterial().get();
        const Mesh* mesh = item.renderer->mesh().get();
        size_t at = AddInstance(*item.renderer);
        Batch* b = batches_.empty() ? nullptr : &batches_.back();
        if (b && b->key == item.key && b->material == m && b->mesh == mesh) ++b->count;
        else batches_.push_back({m, mesh, item.key, at, 1, item.depth});
    }
    const size_t firstTransparent = instances_.size();
    for (const TransparentItem& item : transparent_)
        if (item.renderer) AddInstance(*item.renderer);
    UploadInstances();

    // Nearest batch first within a shader, so big far pieces (the ground) come after what
    // covers them and their hidden pixels are rejected by the depth test before shading.
    std::stable_sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
        return a.key != b.key ? a.key < b.key : a.depth < b.depth;
    });

    // Every system's outlines in one upload.
    quadVerts_.clear();
    for (TransparentItem& item : transparent_)
        if (item.particles) {
            item.firstQuad = quadVerts_.size() / kOutlineCorners;
            item.quads = BuildParticles(*item.particles, v);
        }
    if (!quadVerts_.empty()) {
        particleBuf_ = NextStreamBuffer();
        glBindBuffer(GL_ARRAY_BUFFER, particleBuf_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quadVerts_.size() * sizeof(ParticleVertex)), quadVerts_.data(),
                     GL_STREAM_DRAW);
    }

    // A software rasteriser sends everything queued so far off again whenever a draw samples a
    // texture a queued pass still draws into: waiting once for the shadow map is much cheaper.
    // The wait comes after the gathering above, which runs while the map is drawn.
    if (softwareRaster_ && shadowDrawn_) glFinish();
    shadowDrawn_ = false;
    // Cleared only now: a software rasteriser clears each tile as it first draws into it, unless
    // the clear is sent off alone (as the wait above would).
    ClearView(camera, x, y, w, h, drawSky ? sky.get() : nullptr);
    // No flushes within the pass: on a software rasteriser each one starts a new batch of work
    // for every thread, which cost more than the early start won once the scene was this light.
    int boundKey = -1;
    for (const Batch& b : batches_) {
        if (b.key != boundKey) {
            SurfaceProgram* p = Surface(b.key);
            if (!p) continue;
            BindSurface(p, v);
            boundKey = b.key;
        }
        SetMaterial(*b.material);
        if (b.count == 0) DrawMerged(*b.mesh);
        else DrawInstanced(*b.mesh, b.first, b.count);
    }

    if (drawSky) DrawSky(camera, aspect);

    if (!transparent_.empty()) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        int particleKey = -1;
        boundKey = -1;
        size_t instance = firstTransparent;
        for (const TransparentItem& item : transparent_) {
            if (item.renderer) {
                const size_t at = instance++;
                int key = KeyOf(*item.renderer);
                if (key != boundKey) {
                    SurfaceProgram* p = Surface(key);
                    if (!p) continue;
                    BindSurface(p, v);
                    glEnable(GL_CULL_FACE);
                    boundKey = key;
                    particleKey = -1;
                }
                const Material& m = *item.renderer->sharedMaterial();
                if (m.blend == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                SetMaterial(m);
                DrawInstanced(*item.renderer->mesh(), at, 1);
            } else {
                const int key = ParticleKey(fogMode_, item.particles->settings);
                if (key != particleKey) {
                    particle_ = Particles(key);
                    if (!particle_) continue;
                    glUseProgram(particle_->id);
                    SetSceneUniforms(particle_->scene, v);
                    glDisable(GL_CULL_FACE);
                    particleKey = key;
                    boundKey = -1;
                }
                DrawParticles(item);
            }
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

void GlBackend::RestoreState(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glBindVertexArray(0);
}

void GlBackend::RenderFrame(int width, int height) {
    batcher_.Update(MeshRenderer::All());
    FreeReleased();
    stats_ = {};
    std::vector<Camera*> cameras = Camera::allCameras();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    if (cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* cam : cameras) {
        int x = int(std::lround(cam->rect.x * float(width))), y = int(std::lround(cam->rect.y * float(height)));
        int w = std::max(1, int(std::lround(cam->rect.z * float(width))));
        int h = std::max(1, int(std::lround(cam->rect.w * float(height))));
        ShadowPass(*cam, float(w) / float(h), !skipShadows_);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        DrawCamera(*cam, x, y, w, h);
    }
    skipShadows_ = false;
    RestoreState(width, height);
}

bool GlBackend::RenderToImage(Camera& camera, int width, int height, PixelImage& out) {
    batcher_.Update(MeshRenderer::All());
    FreeReleased();
    stats_ = {};
    if (!offFbo_ || offW_ != width || offH_ != height) {
        if (!offFbo_) {
            glGenFramebuffers(1, &offFbo_);
            glGenRenderbuffers(1, &offColor_);
            glGenRenderbuffers(1, &offDepth_);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, offColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, offDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, offFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, offColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, offDepth_);
        offW_ = width;
        offH_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, offFbo_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        // The picture shows the whole camera, whatever part of the screen its rect covers.
        Vec4 rect = camera.rect;
        camera.rect = Vec4(0, 0, 1, 1);
        camera.SetTargetSize(width, height);
        ShadowPass(camera, float(width) / float(height));
        glBindFramebuffer(GL_FRAMEBUFFER, offFbo_);
        DrawCamera(camera, 0, 0, width, height);
        camera.SetTargetSize(0, 0);
        camera.rect = rect;
        ReadPixels(width, height, out);
    } else {
        Log::Error("render", "off-screen framebuffer " + std::to_string(width) + " x " + std::to_string(height) +
                                 " is incomplete");
    }
    Window* win = Window::Current();
    RestoreState(win ? win->drawableWidth() : width, win ? win->drawableHeight() : height);
    return ok;
}

bool GlBackend::ReadFramebuffer(int width, int height, PixelImage& out) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (epoxy_is_desktop_gl()) glReadBuffer(GL_BACK);
    ReadPixels(width, height, out);
    return glGetError() == GL_NO_ERROR;
}

} // namespace

std::unique_ptr<RenderBackend> MakeGlBackend() {
    auto b = std::make_unique<GlBackend>();
    if (!b->Init()) return nullptr;
    return b;
}

} // namespace td
