#pragma once
// GlShadows: the sun's shadow maps of the GL backend and what they were drawn for.
// [X] one 1024² depth map with hardware comparison, fitted around the camera's view and moved in
//     whole steps, so it holds still while the camera moves a little; its rows along world x
// [X] moving casters drawn with their coarse shadow meshes where they have one
// [X] the still casters (the batcher's shadow chunks) kept in a map of their own between frames,
//     drawn again only when the frame, the culling mask or the chunks change
// [X] moving casters drawn over a copy of it; only the patches they cover now and covered last
//     time are copied back
// [ ] one cascade, for the main light only
// The backend draws the meshes: the maps only say which, and into what.
#include "engine/core/MathTypes.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace td {

class Camera;
class Mesh;
class MeshRenderer;
class StaticBatcher;
struct RenderStats;

class GlShadows {
public:
    /// Side of each map in texels.
    static constexpr int kSize = 1024;

    /// The backend's mesh drawing, as the maps need it: with the depth program bound, into the
    /// map being drawn.
    class Drawer {
    public:
        /// Draws a world-space mesh (a merged chunk).
        virtual void DrawMerged(const Mesh& mesh) = 0;
        /// Draws the renderers' caster meshes at their transforms, one instanced draw per run of
        /// one mesh.
        virtual void DrawInstancedRuns(const std::vector<MeshRenderer*>& renderers) = 0;

    protected:
        ~Drawer() = default;
    };

    GlShadows() = default;
    GlShadows(const GlShadows&) = delete;
    GlShadows& operator=(const GlShadows&) = delete;
    ~GlShadows();

    /// Makes the maps and programs (needs a current context). False when the depth program does
    /// not link; maps the driver cannot draw into leave shadows off but are no failure.
    bool Init();
    /// True when samples outside the maps read as lit by themselves (a border of the far
    /// depth, on desktop GL; GLES 3.0 has no border, so its shaders test for the edge).
    static bool BorderLit();
    /// False when the driver could not give us the maps.
    bool available() const { return available_; }

    /// Draws the maps for a camera's view of the given aspect, lit along `lightDir` (unit) out to
    /// `distance` (m). True when a map was drawn, false when the kept one serves as it is.
    bool Draw(const Camera& camera, float aspect, float distance, const Vec3& lightDir, const StaticBatcher& batcher,
              Drawer& drawer, RenderStats& stats);

    /// Leaves the sampled map empty (everything lit) and forgets what the maps were drawn for,
    /// so the next Draw draws them in full.
    void ShowNone();

    /// World to the light's clip space, as last drawn.
    const Mat4& shadowMat() const { return shadowMat_; }
    /// The map the surfaces sample, as last drawn (0 before the first).
    GLuint texture() const { return texture_; }

private:
    struct Map {
        GLuint tex = 0, fbo = 0;
    };
    // Texels [x0, x1) x [y0, y1) of a map.
    struct TexelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
        TexelRect Union(const TexelRect& o) const;
    };
    // What the still casters' map was drawn for; drawn again when any of it changes.
    struct Key {
        Mat4 shadowMat{0};
        uint32_t mask = 0, version = 0;
        bool valid = false;
        bool operator==(const Key&) const = default;
    };

    Mat4 Frame(const Camera& camera, float aspect, float distance, const Vec3& lightDir) const;
    void Begin(const Map& map);
    void BeginCasters();
    void DrawStaticCasters(const StaticBatcher& batcher, const Vec4 planes[6], uint32_t mask, Drawer& drawer);
    TexelRect TexelsUnder(const Vec4& sphere) const;
    void CopyStaticShadows(const TexelRect& patch);

    Map static_, live_;
    GLuint depthProgram_ = 0, copyProgram_ = 0;
    GLint depthViewProj_ = -1;
    GLuint rawDepthSampler_ = 0;
    GLuint emptyVao_ = 0;  // the copy's full-screen triangle comes from the vertex id alone
    bool available_ = true;
    Mat4 shadowMat_{1};
    GLuint texture_ = 0;
    Key staticKey_, liveKey_;
    TexelRect liveDirty_;  // where the live map holds moving casters' depth
    std::vector<MeshRenderer*> moving_;
};

} // namespace td
