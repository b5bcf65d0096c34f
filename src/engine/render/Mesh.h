#pragma once
// Mesh: triangles built in code, the shapes a low-poly game is made of.
// [X] box, sphere, capsule, cylinder, cone, wedge (ramp), plane, and meshes from vertex lists;
//     round shapes default to low-poly segment counts (the look, and cheap on software GL)
// [X] per-vertex normal, uv and colour; local bounds for culling
// [X] triangles are wound outward from their normals whatever order a builder gives them in
// [ ] no skinning, no blend shapes, 32-bit indices only
#include "engine/core/Bounds.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Color.h"
#include "engine/render/RenderResource.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace td {

struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
    Vec4 color{1};
};


class Mesh : public RenderResource {
public:
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    /// Recomputes bounds and marks the mesh for re-upload; call after editing the lists.
    void Finish();
    const Bounds& bounds() const { return bounds_; }
    int triangleCount() const { return int(indices.size() / 3); }
    /// Paints every vertex one colour (multiplied with the material's colour when drawn).
    void SetColor(Color c);

    /// Box centred on the origin; flat faces.
    static std::shared_ptr<Mesh> Box(Vec3 size = Vec3(1));
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
    /// Capsule along Y; `height` is the total height including the caps (at least 2 * radius).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16);
    /// Cylinder along Y, centred, with flat caps.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 20);
    /// Cone along Y: base disc at -height/2, tip at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 20);
    /// Ramp: bottom face on y = -size.y/2, the slope rising from the -Z edge to the top of the +Z face.
    static std::shared_ptr<Mesh> Wedge(Vec3 size = Vec3(1));
    /// Plane in XZ facing +Y, `subdivisions` quads a side (subdivided planes fog and light better).
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
    /// A mesh from positions and triangle indices. Without normals every triangle is flat
    /// shaded (its corners are split) and faces where its winding says (counter-clockwise
    /// seen from outside). Null, logged, when an index is out of range or the count is not
    /// a multiple of 3.
    static std::shared_ptr<Mesh> FromVertices(const std::vector<Vec3>& positions, const std::vector<uint32_t>& indices,
                                              const std::vector<Vec3>& normals = {});

    // Builder helpers, also for content that builds its own shapes.
    uint32_t AddVertex(Vec3 p, Vec3 n, Vec2 uv = Vec2(0));
    /// Adds a triangle, flipping it if its winding disagrees with its vertices' normals.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    /// Adds a flat quad a-b-c-d with its own four vertices and normal `n`.
    void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n);

private:
    Bounds bounds_;
};

} // namespace td
