#include "engine/render/RenderResource.h"

namespace td {

namespace {
uint64_t gNextId = 1;
bool gTrack = false;
// Never destroyed: resources may be released from exit handlers, after static destructors ran.
std::vector<uint64_t>& Released() {
    static auto* r = new std::vector<uint64_t>;
    return *r;
}
} // namespace

RenderResource::RenderResource() : id_(gNextId++) {}
// A copy is a new resource with its own GPU upload.
RenderResource::RenderResource(const RenderResource&) : id_(gNextId++) {}
RenderResource& RenderResource::operator=(const RenderResource&) {
    MarkChanged();
    return *this;
}
RenderResource::~RenderResource() {
    if (gTrack) Released().push_back(id_);
}

void RenderResource::SetTrackReleases(bool track) {
    gTrack = track;
    if (!track) Released().clear();
}

std::vector<uint64_t> RenderResource::TakeReleased() {
    std::vector<uint64_t> out;
    out.swap(Released());
    return out;
}

} // namespace td
