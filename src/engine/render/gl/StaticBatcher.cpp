/*
 * Merges renderers that hold still into larger world-space meshes, so that many can be drawn as
 * one. Update runs over the renderers handed to it and keeps a slot for each, found by handle
 * index, recording its last seen state and how long that has lasted. Once it has settled, a
 * renderer joins a drawn chunk and, if it casts, a shadow chunk; any change takes it out of both.
 * Flush then rebuilds the chunks whose membership changed. IsMerged and IsMergedCaster answer for
 * the latest Update, so they must be asked after it.
 */
#include "engine/render/gl/StaticBatcher.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

// The layer takes the low five bits (0 to 31), so the other flags start at bit 5.
constexpr uint32_t kLayerBits = 31;
constexpr uint32_t kReceives = 1u << 5;
constexpr uint32_t kCasts = 1u << 6;
constexpr uint32_t kMergeable = 1u << 7;

// Without a mesh or material only the layer comes back, so kMergeable stays unset and Update
// leaves the renderer out of the chunks.
uint32_t FlagsOf(const MeshRenderer& r) {
    const auto& mesh = r.mesh();
    const auto& mat = r.sharedMaterial();
    uint32_t f = uint32_t(r.gameObject()->layer()) & kLayerBits;
    if (!mesh || !mat) return f;
    if (r.receiveShadows && mat->receiveShadows) f |= kReceives;
    if (r.castShadows && mat->castShadows) f |= kCasts;
    if (!mesh->indices.empty() && !mat->IsTransparent() && mat->shader != ShaderKind::Sky) f |= kMergeable;
    return f;
}

// Colour is left out, so materials that differ only in it can share a chunk.
StaticBatcher::Look LookOf(const Material& m) {
    return {m.shader, m.mainTexture.get(), m.textureScale, m.smoothness, m.emission};
}

// 21 bits a coordinate: a million cells either way.
int64_t PackCell(const Vec3& p) {
    // Masking keeps the low 21 bits of the two's complement value, so cell -1 becomes 0x1fffff and
    // cannot spill into the next coordinate's bits. Clamping comes first: positions beyond the
    // range share the outermost cell instead of wrapping round to the other side.
    auto c = [](float v) {
        return int64_t(std::clamp(std::floor(v / StaticBatcher::kCellSize), -1048576.0f, 1048575.0f)) & 0x1fffff;
    };
    return c(p.x) | (c(p.y) << 21) | (c(p.z) << 42);
}

} // namespace

// The remaining fields of the look are not hashed: keys that differ only there collide, but equal
// keys still hash alike.
size_t StaticBatcher::KeyHash::operator()(const Key& k) const {
    // Looks rarely differ within a cell; the cell and the texture spread the keys.
    size_t h = std::hash<const void*>()(k.look.texture);
    auto mix = [&h](uint64_t v) { h ^= std::hash<uint64_t>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(uint64_t(k.cell));
    mix((uint64_t(k.own) << 32) | k.flags);
    mix(uint64_t(k.look.shader));
    return h;
}

// Null when the slot belongs to another generation of the handle, or when the renderer was not in
// the last Update.
const StaticBatcher::Slot* StaticBatcher::SlotOf(const MeshRenderer& r) const {
    uint32_t i = r.HandleIndex();
    if (i >= slots_.size() || slots_[i].generation != r.HandleGeneration() || slots_[i].seen != round_) return nullptr;
    return &slots_[i];
}

bool StaticBatcher::IsMerged(const MeshRenderer& r) const {
    const Slot* s = SlotOf(r);
    return s && s->chunk >= 0;
}

bool StaticBatcher::IsMergedCaster(const MeshRenderer& r) const {
    const Slot* s = SlotOf(r);
    return s && s->shadowChunk >= 0;
}

void StaticBatcher::Update(const std::vector<MeshRenderer*>& renderers) {
    ++round_;
    // Only the member lists are emptied; they are refilled below, and Flush compares their new
    // length with what each chunk was built from.
    for (Build& b : drawn_.builds) b.members.clear();
    for (Build& b : shadows_.builds) b.members.clear();
    for (MeshRenderer* r : renderers) {
        const uint32_t index = r->HandleIndex();
        if (index >= slots_.size()) slots_.resize(index + 1);
        Slot& s = slots_[index];
        // A new renderer in the slot, or one back from being disabled: whatever chunk it was in
        // has been rebuilt without it (it was missing from that render), so it starts over.
        if (s.generation != r->HandleGeneration()) {
            s = Slot();
            s.generation = r->HandleGeneration();
        } else if (s.seen + 1 != round_) {
            s.chunk = s.shadowChunk = -1;
            s.still = 0;
        }
        s.seen = round_;

        bool changed = false;
        const Transform& t = r->transform();
        // The version spares comparing matrices in the common case; a new version with an equal
        // matrix does not count as a change.
        if (t.version() != s.transformVersion) {
            s.transformVersion = t.version();
            const Mat4& m = t.localToWorldMatrix();
            if (m != s.matrix) {
                s.matrix = m;
                changed = true;
            }
        }
        const auto& mesh = r->mesh();
        const Material* mat = r->sharedMaterial().get();
        const uint64_t meshId = mesh ? mesh->resourceId() : 0;
        const uint32_t meshVersion = mesh ? mesh->version() : 0, flags = FlagsOf(*r);
        const Look look = mat ? LookOf(*mat) : Look{};
        const Color color = mat ? mat->color : Color::White();
        // The colour too: it is baked into the merged vertices.
        if (meshId != s.meshId || meshVersion != s.meshVersion || mat != s.material || flags != s.flags ||
            !(look == s.look) || !(color == s.color)) {
            s.meshId = meshId;
            s.meshVersion = meshVersion;
            s.material = mat;
            s.look = look;
            s.color = color;
            s.flags = flags;
            changed = true;
        }
        if (changed) {
            // Something that moves once tends to move again: make it wait longer next time.
            if (s.chunk >= 0 || s.shadowChunk >= 0) s.settle = std::min(s.settle * 2, kMaxSettleRenders);
            if (s.chunk >= 0) drawn_.builds[size_t(s.chunk)].dirty = true;
            if (s.shadowChunk >= 0) shadows_.builds[size_t(s.shadowChunk)].dirty = true;
            s.chunk = s.shadowChunk = -1;
            s.still = 1;  // this render shows the new state
            continue;
        }
        if (!(flags & kMergeable)) continue;
        if (s.chunk < 0 && s.shadowChunk < 0) {
            // With a settle of 4, the render that shows a change counts as 1, so the third
            // unchanged one after it joins.
            if (++s.still < s.settle) continue;
            const Vec4 sphere = r->WorldBoundingSphere();
            // A sphere wider than a cell would swell the bounds of a shared chunk and spoil its
            // culling, so such a renderer gets a chunk to itself. The index plus one keeps own
            // distinct from 0, which means shared.
            const bool big = sphere.w > kCellSize * 0.5f;
            const int64_t cell = big ? 0 : PackCell(Vec3(sphere));
            const uint32_t own = big ? index + 1 : 0;
            s.chunk = drawn_.Join({look, cell, own, flags & (kLayerBits | kReceives)});
            // Depth needs no look, so casters with different materials share a shadow chunk; the
            // layer stays in the key because the culling mask picks whole chunks by it.
            if (flags & kCasts) s.shadowChunk = shadows_.Join({Look{}, cell, own, flags & kLayerBits});
        }
        drawn_.builds[size_t(s.chunk)].members.push_back(r);
        if (s.shadowChunk >= 0) shadows_.builds[size_t(s.shadowChunk)].members.push_back(r);
    }
    drawn_.Flush();
    // The version is part of the key GlShadows keeps for the still casters' map, so raising it has
    // that map drawn again.
    if (shadows_.Flush()) ++shadowVersion_;
}

// The id indexes both chunks and builds, which therefore grow together.
int StaticBatcher::Set::Join(const Key& key) {
    auto it = index.find(key);
    int id;
    if (it != index.end()) {
        id = it->second;
    } else {
        if (!freeList.empty()) {
            id = freeList.back();
            freeList.pop_back();
        } else {
            id = int(chunks.size());
            chunks.emplace_back();
            builds.emplace_back();
        }
        index.emplace(key, id);
        builds[size_t(id)].key = key;
    }
    builds[size_t(id)].dirty = true;
    return id;
}

bool StaticBatcher::Set::Flush() {
    bool any = false;
    for (size_t i = 0; i < chunks.size(); ++i) {
        StaticChunk& c = chunks[i];
        Build& b = builds[i];
        // The count catches members that vanished without marking the chunk: if one of five is
        // disabled, four are listed against five built, and the chunk is rebuilt.
        if (!b.dirty && int(b.members.size()) == c.members) continue;
        any = true;
        b.dirty = false;
        if (b.members.empty()) {
            if (c.members == 0 && !c.mesh) continue;  // already free
            // The key goes together with the id; otherwise Join could still find this id under the
            // old key after it was reused for another. The entry stays in the vector, so the ids
            // held in slots remain valid.
            index.erase(b.key);
            freeList.push_back(int(i));
            c = StaticChunk{};
            continue;
        }
        Merge(c, b.members, shadow);
    }
    return any;
}

// Needs at least one member, each with a mesh and material. Members share a key, so the first
// one's look and layer stand for all.
void StaticBatcher::Merge(StaticChunk& chunk, std::vector<MeshRenderer*>& members, bool positionsOnly) {
    // In handle order, so a rebuilt chunk lists its triangles as before (coplanar faces keep
    // resolving the same way).
    std::sort(members.begin(), members.end(),
              [](const MeshRenderer* a, const MeshRenderer* b) { return a->HandleIndex() < b->HandleIndex(); });
    size_t vertices = 0, indices = 0;
    for (const MeshRenderer* r : members) {
        vertices += r->mesh()->vertices.size();
        indices += r->mesh()->indices.size();
    }
    // A new mesh rather than an edited one: the backend may still draw the old buffers this frame.
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices.reserve(vertices);
    mesh->indices.reserve(indices);
    for (const MeshRenderer* r : members) {
        const Mesh& src = *r->mesh();
        const Vec4 tint = r->sharedMaterial()->color.ToVec4();
        const Mat4& m = r->transform().localToWorldMatrix();
        // The inverse transpose keeps normals perpendicular to their surfaces under uneven
        // scaling.
        const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
        // Indices shift by the vertices already merged: after a mesh of 24 vertices, the next
        // one's index 3 becomes 27.
        const uint32_t base = uint32_t(mesh->vertices.size());
        for (const Vertex& v : src.vertices) {
            Vertex w;
            w.position = Vec3(m * Vec4(v.position, 1));
            if (!positionsOnly) {
                w.normal = nm * v.normal;
                w.uv = v.uv;
                w.color = v.color * tint;
            }
            mesh->vertices.push_back(w);
        }
        for (uint32_t i : src.indices) mesh->indices.push_back(base + i);
    }
    mesh->Finish();
    chunk.material = nullptr;
    if (!positionsOnly) {
        const Material& first = *members.front()->sharedMaterial();
        // White, because each member's tint is already in its vertex colours.
        auto look = std::make_shared<Material>(Color::White(), first.shader);
        look->mainTexture = first.mainTexture;
        look->textureScale = first.textureScale;
        look->smoothness = first.smoothness;
        look->emission = first.emission;
        chunk.material = std::move(look);
    }
    chunk.layer = members.front()->gameObject()->layer();
    chunk.receiveShadows = FlagsOf(*members.front()) & kReceives;
    chunk.mesh = std::move(mesh);
    const Bounds& b = chunk.mesh->bounds();
    chunk.sphere = Vec4(b.center, glm::length(b.extents));
    chunk.members = int(members.size());
}

// Everything has to settle again afterwards. The shadow version moves on rather than restarting,
// so a map drawn from the old chunks is not taken for current.
void StaticBatcher::Clear() {
    slots_.clear();
    drawn_ = Set();
    shadows_ = Set(true);
    ++shadowVersion_;
}

} // namespace td
