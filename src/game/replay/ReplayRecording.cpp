/*
 * Stores a run as a base state plus a queue of per-frame changes. AddFrame appends to the back
 * and, while the total from bytes() is over the limit, DropOldest folds the front frame into the
 * base. Readers rebuild a state by starting from that base and applying frames in order, so the
 * base must match the moment just before the front frame.
 */
#include "game/replay/ReplayRecording.h"

#include "engine/core/Assert.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <algorithm>

namespace td {

ReplayRecording::ReplayRecording(size_t byteLimit) : byteLimit_(byteLimit) {}

size_t ReplayRecording::FrameBytes(const ReplayFrame& f) {
    return sizeof(ReplayFrame) + f.deltas.capacity() * sizeof(DrawDelta);
}

void ReplayRecording::AddFrame(ReplayFrame frame) {
    TD_ASSERT((frames_.empty() || frame.time >= frames_.back().time) && "frames are added in time order");
    // Trimmed before counting, because FrameBytes charges capacity and DropOldest later subtracts
    // the same figure.
    if (frame.deltas.capacity() > frame.deltas.size()) frame.deltas.shrink_to_fit();
    for (const DrawDelta& d : frame.deltas) {
        TD_ASSERT(d.drawable < 65536u && "a replay names at most 65536 drawables");
        // Indices start at 0, so drawable 7 raises the count to at least 8; the count never
        // shrinks when frames are dropped.
        drawableCount_ = std::max(drawableCount_, int(d.drawable) + 1);
    }
    frameBytes_ += FrameBytes(frame);
    frames_.push_back(std::move(frame));
    while (frames_.size() > 1 && bytes() > byteLimit_) DropOldest();
}

void ReplayRecording::DropOldest() {
    // The dropped frame's changes live on in the base, so later frames still read right.
    base_.resize(size_t(drawableCount_));
    for (const DrawDelta& d : frames_.front().deltas) base_[d.drawable] = d.state;
    frameBytes_ -= FrameBytes(frames_.front());
    frames_.pop_front();
    // Moments carry run-wide frame numbers, so this must advance before the filter below compares
    // against it.
    ++firstFrame_;
    auto before = [this](const auto& m) { return m.frame < firstFrame_; };
    sounds.erase(std::remove_if(sounds.begin(), sounds.end(), before), sounds.end());
    effects.erase(std::remove_if(effects.begin(), effects.end(), before), effects.end());
}

const ReplayFrame& ReplayRecording::frame(int i) const {
    TD_ASSERT(i >= 0 && i < frameCount() && "frame index within the kept frames");
    return frames_[size_t(i)];
}

// Costs one pass over the changes of frames 0 to i; a negative i gives the base alone, and an i
// past the end stops at the last frame.
void ReplayRecording::StateAt(int i, std::vector<DrawState>& out) const {
    out = base_;
    out.resize(size_t(drawableCount_));
    for (int k = 0; k <= i && k < frameCount(); ++k) Apply(k, out);
}

void ReplayRecording::Apply(int i, std::vector<DrawState>& state) const {
    if (state.size() < size_t(drawableCount_)) state.resize(size_t(drawableCount_));
    for (const DrawDelta& d : frame(i).deltas) state[d.drawable] = d.state;
}

int ReplayRecording::FrameAtTime(float t) const {
    // Finds the first frame later than t, then steps back one: with times 0, 0.5 and 1, t = 0.7
    // finds index 2 and returns 1. No frames also gives 0.
    auto it = std::upper_bound(frames_.begin(), frames_.end(), t,
                               [](float time, const ReplayFrame& f) { return time < f.time; });
    int i = int(it - frames_.begin()) - 1;
    return std::max(i, 0);
}

float ReplayRecording::startTime() const { return frames_.empty() ? 0.0f : frames_.front().time; }
float ReplayRecording::endTime() const { return frames_.empty() ? 0.0f : frames_.back().time; }

int ReplayRecording::ScoreAt(float t) const {
    // Summed wide and clamped at the end, so large totals saturate instead of overflowing int.
    long long sum = 0;
    for (const ScoreMoment& s : scores)
        if (s.time <= t) sum += s.points;
    return int(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

size_t ReplayRecording::bytes() const {
    // AddFrame calls this for each frame it adds or drops, so walking the meshes is skipped while
    // the table sizes stand.
    if (tableSizes_[0] != meshes.size() || tableSizes_[1] != materials.size() || tableSizes_[2] != effectSettings.size()) {
        tableBytes_ = materials.size() * sizeof(Material) + effectSettings.size() * sizeof(ParticleSettings);
        for (const auto& m : meshes)
            if (m) tableBytes_ += m->vertices.size() * sizeof(Vertex) + m->indices.size() * sizeof(uint32_t);
        tableSizes_[0] = meshes.size(), tableSizes_[1] = materials.size(), tableSizes_[2] = effectSettings.size();
    }
    const size_t tables = tableBytes_;
    size_t moments = sounds.capacity() * sizeof(SoundMoment) + effects.capacity() * sizeof(EffectMoment) +
                     scores.capacity() * sizeof(ScoreMoment);
    return frameBytes_ + base_.capacity() * sizeof(DrawState) + tables + moments;
}

void ReplayRecording::SetBase(std::vector<DrawState> base, int firstFrame) {
    base_ = std::move(base);
    firstFrame_ = firstFrame;
    // Takes the maximum, since frames added earlier may already name higher drawables.
    drawableCount_ = std::max(drawableCount_, int(base_.size()));
}

} // namespace td
