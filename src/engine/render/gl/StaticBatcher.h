#pragma once
// StaticBatcher: merges the geometry of renderers that stay put into a few large world-space
// meshes, so a course of hundreds of pieces draws in a handful of calls (a software driver pays
// for every draw and every instance), and the shadow map can keep its still part between frames.
// [X] a renderer that has not moved or changed for a few renders joins the chunk of its look
//     (shader, texture, highlight, glow: everything of its material but the colour, which goes
//     into the vertices), layer, shadow flag and cell of the world; big pieces keep to themselves
// [X] moving it (by value: rewriting the same pose is no move), changing its mesh, material or
//     the material's look or colour, its layer or shadow flags, or disabling it takes it out
//     again and its chunk is rebuilt; one that keeps moving waits longer each time
// [X] separate position-only chunks of everything still that casts a shadow, by layer and cell
// [ ] transparent and sky surfaces are never merged: they draw sorted, or apart
// Knows nothing of GL: the backend uploads the chunk meshes like any other mesh.
#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace td {

class MeshRenderer;

/// One merged mesh: world-space vertices of every member, drawn with an identity model matrix.
struct StaticChunk {
    /// What to draw it with: the members' look in white (their colours are in the vertices).
    /// Null in shadow chunks, where only positions count.
    std::shared_ptr<Material> material;
    int layer = 0;
    bool receiveShadows = true;
    std::shared_ptr<Mesh> mesh;
    /// World bounding sphere (centre, radius) of the merged mesh.
    Vec4 sphere{0};
    int members = 0;
};

class StaticBatcher {
public:
    /// Renders a renderer must stay unchanged before it is merged (doubling, up to
    /// kMaxSettleRenders, each time it is taken out again).
    static constexpr int kSettleRenders = 8;
    static constexpr int kMaxSettleRenders = 512;
    /// Edge of the world cells chunks are split by (m): coarse enough for few draws, fine enough
    /// for the view and the shadow map to leave most of a long course out.
    static constexpr float kCellSize = 48.0f;

    /// Looks at every live renderer once (call once per render, before drawing): counts who
    /// stayed put, merges the settled, takes out what changed, rebuilds the chunks it touched.
    void Update(const std::vector<MeshRenderer*>& renderers);

    /// True when the renderer is drawn by a chunk (its own draw is skipped).
    bool IsMerged(const MeshRenderer& r) const;
    /// True when its shadow is drawn by a shadow chunk.
    bool IsMergedCaster(const MeshRenderer& r) const;

    /// The chunks to draw; free entries (members == 0) are skipped.
    const std::vector<StaticChunk>& chunks() const { return drawn_.chunks; }
    const std::vector<StaticChunk>& shadowChunks() const { return shadows_.chunks; }
    /// Bumped whenever a shadow chunk is built, rebuilt or emptied.
    uint32_t shadowVersion() const { return shadowVersion_; }

    /// Forgets everything (chunk meshes are released).
    void Clear();

    /// What of a material a chunk shares; the colour is per vertex.
    struct Look {
        ShaderKind shader = ShaderKind::Lit;
        const Texture* texture = nullptr;
        Vec2 textureScale{1};
        float smoothness = 0;
        Color emission;
        bool operator==(const Look&) const = default;
    };

private:
    struct Slot {
        uint32_t generation = 0;  // of the renderer in this handle slot; 0 = none yet
        uint32_t transformVersion = 0;
        Mat4 matrix{0};
        uint64_t meshId = 0;
        uint32_t meshVersion = 0;
        const Material* material = nullptr;
        Look look;
        Color color;
        uint32_t flags = 0;  // layer, shadow flags, mergeable
        int still = 0;       // renders in a row without a change
        int settle = kSettleRenders;
        int chunk = -1, shadowChunk = -1;
        uint32_t seen = 0;  // the last render it was live in
    };
    struct Key {
        Look look;
        int64_t cell = 0;    // packed cell coordinates
        uint32_t own = 0;    // a big renderer's handle index + 1: it keeps a chunk to itself
        uint32_t flags = 0;  // layer and shadow flag
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Build {
        Key key;
        std::vector<MeshRenderer*> members;  // live in it this render
        bool dirty = false;
    };
    // The chunks of one kind (drawn or shadow) and how to find them by key.
    struct Set {
        explicit Set(bool positionsOnly = false) : shadow(positionsOnly) {}
        bool shadow;
        std::vector<StaticChunk> chunks;
        std::vector<Build> builds;
        std::unordered_map<Key, int, KeyHash> index;
        std::vector<int> freeList;
        int Join(const Key& key);
        /// Rebuilds what changed; true if anything did.
        bool Flush();
    };

    const Slot* SlotOf(const MeshRenderer& r) const;
    static void Merge(StaticChunk& chunk, std::vector<MeshRenderer*>& members, bool positionsOnly);

    std::vector<Slot> slots_;  // by the renderer's handle index
    Set drawn_, shadows_{true};
    uint32_t round_ = 0;
    uint32_t shadowVersion_ = 0;
};

} // namespace td
