/*
 * Builds triangle meshes: box, sphere, capsule, cylinder, cone, wedge, plane, and meshes from
 * caller-supplied positions. The shape builders append vertices with AddVertex, join them with
 * AddTriangle or AddQuad, and call Finish last to compute the bounds and mark the mesh changed.
 * AddTriangle turns each triangle to face the way its vertex normals point, so the builders need
 * correct normals but not a careful corner order. Solids are centred on the origin, with Y as the
 * axis of the round ones.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace td {

// Must run after positions change, because nothing else here updates bounds_. Vertices at x = -1
// and x = 3 give centre 1 and extent 2. An empty mesh gets default bounds, since the search below
// would otherwise leave its huge starting values in them.
void Mesh::Finish() {
    if (vertices.empty()) {
        bounds_ = {};
    } else {
        Vec3 lo(1e30f), hi(-1e30f);
        for (const Vertex& v : vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        bounds_.center = (lo + hi) * 0.5f;
        bounds_.extents = (hi - lo) * 0.5f;
    }
    MarkChanged();
}

// Colours only the vertices present now; ones added later start white again. Positions are
// untouched, so the bounds need no update.
void Mesh::SetColor(Color c) {
    for (Vertex& v : vertices) v.color = c.ToVec4();
    MarkChanged();
}

// Returns the new vertex's index for use in AddTriangle. It does not mark the mesh changed or grow
// the bounds; that is left to Finish.
uint32_t Mesh::AddVertex(Vec3 p, Vec3 n, Vec2 uv) {
    vertices.push_back({p, n, uv, Vec4(1)});
    return uint32_t(vertices.size() - 1);
}

// The three indices must already exist in vertices, as they are not checked here.
void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
    Vec3 face = glm::cross(pb - pa, pc - pa);
    Vec3 n = vertices[a].normal + vertices[b].normal + vertices[c].normal;
    // Swapping two corners reverses the winding, so the triangle ends up counterclockwise seen
    // from the side its normals point to. Corners (0,0,0), (1,0,0), (0,0,1) with upward normals
    // have face (0,-1,0), a negative dot product, so b and c are swapped.
    if (glm::dot(face, n) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

// The corners must go round the outline in either direction, because the quad is split along the
// diagonal a-c; a crossed order would fold it. All four share the normal n, which gives a flat
// face.
void Mesh::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    uint32_t i0 = AddVertex(a, n, {0, 0}), i1 = AddVertex(b, n, {1, 0});
    uint32_t i2 = AddVertex(c, n, {1, 1}), i3 = AddVertex(d, n, {0, 1});
    AddTriangle(i0, i1, i2);
    AddTriangle(i0, i2, i3);
}

std::shared_ptr<Mesh> Mesh::Box(Vec3 size) {
    auto m = std::make_shared<Mesh>();
    Vec3 h = size * 0.5f;
    // Each face: normal axis n, and two tangent axes u, v.
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        for (float s : {1.0f, -1.0f}) {
            Vec3 n = axes[i] * s;
            // The tangents are not flipped for the negative side, which reverses the corner order
            // there; AddTriangle puts it right. For size (2, 4, 6) the +X face has c = (1,0,0), du
            // = (0,2,0) and dv = (0,0,3).
            Vec3 u = axes[(i + 1) % 3], v = axes[(i + 2) % 3];
            Vec3 c = n * h;
            Vec3 du = u * h, dv = v * h;
            m->AddQuad(c - du - dv, c + du - dv, c + du + dv, c - du + dv, n);
        }
    }
    m->Finish();
    return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    for (int r = 0; r <= rings; ++r) {
        float phi = kPi * float(r) / float(rings);  // 0 at the top
        // One extra column repeats the first position, so the texture coordinate can end at 1 on
        // the seam instead of running back to 0.
        for (int s = 0; s <= segments; ++s) {
            float theta = 2 * kPi * float(s) / float(segments);
            Vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            m->AddVertex(n * radius, n, {float(s) / float(segments), 1 - float(r) / float(rings)});
        }
    }
    const uint32_t row = uint32_t(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = uint32_t(r) * row + uint32_t(s), b = a + 1, c = a + row, d = c + 1;
            // At the top pole a and b coincide, and at the bottom pole c and d do, so the triangle
            // that would have no area is left out. With 3 segments and 2 rings that leaves 6
            // triangles.
            if (r != 0) m->AddTriangle(a, b, d);
            if (r != rings - 1) m->AddTriangle(a, d, c);
        }
    m->Finish();
    return m;
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    // The height includes both caps: radius 0.5 and height 2 leave half = 0.5. A height below
    // twice the radius gives a plain sphere of that radius, taller than asked for.
    const float half = std::max(height * 0.5f - radius, 0.0f);  // half length of the straight part
    const int capRings = std::max(segments / 4, 2);
    // Rings from the top pole to the bottom pole; the two equator rings bound the straight part.
    std::vector<std::pair<float, float>> rings;  // (phi, y offset)
    // Both loops include the equator, giving two rings with the same normals at +half and -half.
    // The strip between them forms the straight side, smoothly shaded into the caps.
    for (int r = 0; r <= capRings; ++r) rings.push_back({0.5f * kPi * float(r) / float(capRings), half});
    for (int r = 0; r <= capRings; ++r) rings.push_back({0.5f * kPi * (1 + float(r) / float(capRings)), -half});
    for (size_t r = 0; r < rings.size(); ++r) {
        auto [phi, yo] = rings[r];
        for (int s = 0; s <= segments; ++s) {
            float theta = 2 * kPi * float(s) / float(segments);
            Vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            // The vertical texture coordinate follows the ring number, not the distance, so the
            // straight part gets one ring step however long it is.
            m->AddVertex(n * radius + Vec3(0, yo, 0), n, {float(s) / float(segments), float(r) / float(rings.size() - 1)});
        }
    }
    const uint32_t row = uint32_t(segments + 1);
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = uint32_t(r) * row + uint32_t(s), b = a + 1, c = a + row, d = c + 1;
            if (r != 0) m->AddTriangle(a, b, d);
            if (r + 2 != rings.size()) m->AddTriangle(a, d, c);
        }
    m->Finish();
    return m;
}

namespace {
// Side and caps of a cylinder-like solid whose top radius may be zero (a cone).
void Lathe(Mesh& m, float rBottom, float rTop, float height, int segments) {
    segments = std::max(segments, 3);
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    // Zero for a cylinder, so its normals are horizontal. A cone of radius 1 and height 2 has 0.5,
    // tilting them upward to stay perpendicular to the side.
    const float slope = (rBottom - rTop) / height;  // normal tilt of the side
    for (int s = 0; s < segments; ++s) {
        float t0 = 2 * kPi * float(s) / float(segments), t1 = 2 * kPi * float(s + 1) / float(segments);
        Vec3 d0(std::cos(t0), 0, std::sin(t0)), d1(std::cos(t1), 0, std::sin(t1));
        Vec3 n0 = glm::normalize(d0 + Vec3(0, slope, 0)), n1 = glm::normalize(d1 + Vec3(0, slope, 0));
        uint32_t a = m.AddVertex(d0 * rBottom + Vec3(0, y0, 0), n0, {float(s) / float(segments), 0});
        uint32_t b = m.AddVertex(d1 * rBottom + Vec3(0, y0, 0), n1, {float(s + 1) / float(segments), 0});
        uint32_t c = m.AddVertex(d1 * rTop + Vec3(0, y1, 0), n1, {float(s + 1) / float(segments), 1});
        uint32_t d = m.AddVertex(d0 * rTop + Vec3(0, y1, 0), n0, {float(s) / float(segments), 1});
        m.AddTriangle(a, b, c);
        // On a cone c and d meet at the tip, so this second triangle would have no area. The tip
        // is still stored once per segment and side, each with its own normal.
        if (rTop > 0) m.AddTriangle(a, c, d);
    }
    for (int cap = 0; cap < 2; ++cap) {
        float r = cap ? rTop : rBottom;
        // A cone has no top cap.
        if (r <= 0) continue;
        float y = cap ? y1 : y0;
        Vec3 n(0, cap ? 1.0f : -1.0f, 0);
        // Caps get their own vertices because their normals point straight up or down; sharing the
        // side's would round off the edge.
        uint32_t centre = m.AddVertex({0, y, 0}, n, {0.5f, 0.5f});
        for (int s = 0; s < segments; ++s) {
            float t0 = 2 * kPi * float(s) / float(segments), t1 = 2 * kPi * float(s + 1) / float(segments);
            uint32_t a = m.AddVertex({std::cos(t0) * r, y, std::sin(t0) * r}, n, {0.5f + 0.5f * std::cos(t0), 0.5f + 0.5f * std::sin(t0)});
            uint32_t b = m.AddVertex({std::cos(t1) * r, y, std::sin(t1) * r}, n, {0.5f + 0.5f * std::cos(t1), 0.5f + 0.5f * std::sin(t1)});
            m.AddTriangle(centre, a, b);
        }
    }
}
} // namespace

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    Lathe(*m, radius, radius, height, segments);
    m->Finish();
    return m;
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    Lathe(*m, radius, 0, height, segments);
    m->Finish();
    return m;
}

std::shared_ptr<Mesh> Mesh::Wedge(Vec3 size) {
    auto m = std::make_shared<Mesh>();
    Vec3 h = size * 0.5f;
    // Corners: bottom at y = -h.y, the high edge at z = +h.z.
    Vec3 b0(-h.x, -h.y, -h.z), b1(h.x, -h.y, -h.z), b2(h.x, -h.y, h.z), b3(-h.x, -h.y, h.z);
    Vec3 t2(h.x, h.y, h.z), t3(-h.x, h.y, h.z);
    m->AddQuad(b0, b1, b2, b3, {0, -1, 0});
    m->AddQuad(b3, b2, t2, t3, {0, 0, 1});
    // Perpendicular to the slope, whose direction is (0, size.y, size.z): the dot product is
    // size.y * size.z - size.z * size.y = 0. It points up and towards the low edge.
    m->AddQuad(b0, b1, t2, t3, glm::normalize(Vec3(0, size.z, -size.y)));
    // The triangular ends mirror each other, so their corner order is opposite; AddTriangle evens
    // that out.
    for (float sx : {-1.0f, 1.0f}) {
        Vec3 n(sx, 0, 0);
        Vec3 p0(sx * h.x, -h.y, -h.z), p1(sx * h.x, -h.y, h.z), p2(sx * h.x, h.y, h.z);
        uint32_t a = m->AddVertex(p0, n, {0, 0}), b = m->AddVertex(p1, n, {1, 0}), c = m->AddVertex(p2, n, {1, 1});
        m->AddTriangle(a, b, c);
    }
    m->Finish();
    return m;
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int subdivisions) {
    auto m = std::make_shared<Mesh>();
    const int n = std::max(subdivisions, 1);
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            float u = float(x) / float(n), v = float(z) / float(n);
            // Texture coordinates follow size, not subdivisions: the texture repeats every 10
            // units, so a width of 20 spans 0 to 2.
            m->AddVertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u * width / 10, v * depth / 10});
        }
    const uint32_t row = uint32_t(n + 1);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            uint32_t a = uint32_t(z) * row + uint32_t(x), b = a + 1, c = a + row, d = c + 1;
            m->AddTriangle(a, b, d);
            m->AddTriangle(a, d, c);
        }
    m->Finish();
    return m;
}

std::shared_ptr<Mesh> Mesh::FromVertices(const std::vector<Vec3>& positions, const std::vector<uint32_t>& idx,
                                         const std::vector<Vec3>& normals) {
    // All input is checked before a mesh is made, because AddTriangle and the flat branch index
    // without checks. Bad input is logged and gives null; an empty index list passes and gives a
    // mesh without triangles.
    if (idx.size() % 3 != 0) {
        Log::Error("render", "mesh from vertices: index count " + std::to_string(idx.size()) + " is not a multiple of 3");
        return nullptr;
    }
    for (uint32_t i : idx)
        if (i >= positions.size()) {
            Log::Error("render", "mesh from vertices: index " + std::to_string(i) + " is out of range (" +
                                     std::to_string(positions.size()) + " vertices)");
            return nullptr;
        }
    if (!normals.empty() && normals.size() != positions.size()) {
        Log::Error("render", "mesh from vertices: " + std::to_string(normals.size()) + " normals for " +
                                 std::to_string(positions.size()) + " vertices");
        return nullptr;
    }
    auto m = std::make_shared<Mesh>();
    if (!normals.empty()) {
        // Given normals keep vertices shared, and AddTriangle may reverse a triangle to agree with
        // them.
        for (size_t i = 0; i < positions.size(); ++i) m->AddVertex(positions[i], glm::normalize(normals[i]));
        for (size_t i = 0; i < idx.size(); i += 3) m->AddTriangle(idx[i], idx[i + 1], idx[i + 2]);
    } else {
        // Without normals each triangle gets three vertices of its own, so faces are flat: a quad
        // of 4 positions and 6 indices ends up with 6 vertices.
        for (size_t i = 0; i < idx.size(); i += 3) {
            Vec3 a = positions[idx[i]], b = positions[idx[i + 1]], c = positions[idx[i + 2]];
            Vec3 n = glm::cross(b - a, c - a);
            float len = glm::length(n);
            // A triangle with almost no area has no usable direction, so it takes an upward normal
            // rather than dividing by zero.
            n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
            uint32_t base = uint32_t(m->vertices.size());
            m->AddVertex(a, n);
            m->AddVertex(b, n);
            m->AddVertex(c, n);
            // Added directly because n comes from this very corner order, so the caller's winding
            // decides which side is the front.
            m->indices.insert(m->indices.end(), {base, base + 1, base + 2});
        }
    }
    m->Finish();
    return m;
}

} // namespace td
