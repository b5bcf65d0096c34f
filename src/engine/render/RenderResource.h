#pragma once
// RenderResource: the identity a GPU backend keys its uploads by. Meshes and textures carry one;
// the backend uploads on first use and again when the version changes, and frees the GPU copy
// once the resource is gone (without the resource knowing anything of GL).
#include <cstdint>
#include <vector>

namespace td {

class RenderResource {
public:
    RenderResource();
    RenderResource(const RenderResource&);
    RenderResource& operator=(const RenderResource&);
    virtual ~RenderResource();

    uint64_t resourceId() const { return id_; }
    /// Bumped by every change of the CPU data.
    uint32_t version() const { return version_; }
    void MarkChanged() { ++version_; }

    /// Ids of resources destroyed since the last call (the backend frees their GPU copies).
    static std::vector<uint64_t> TakeReleased();
    /// Only a GPU backend needs the released ids; headless runs keep none (set by Renderer).
    static void SetTrackReleases(bool track);

private:
    uint64_t id_;
    uint32_t version_ = 1;
};

} // namespace td
