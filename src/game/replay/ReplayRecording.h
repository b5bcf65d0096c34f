#pragma once
// ReplayRecording: one run as recorded, in memory. Frames keep only the drawables that changed;
// the state of any frame is the base state with the changes up to it applied. Past the byte
// limit the oldest frames are folded into the base and dropped, so a run of any length stays
// within the limit and keeps its latest seconds.
#include "game/replay/ReplayData.h"

#include "engine/render/ParticleSystem.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace td {

class AudioClip;
class Material;
class Mesh;

class ReplayRecording {
public:
    /// What a recording may take in memory by default (bytes): a minute of a run fits easily.
    static constexpr size_t kDefaultByteLimit = size_t(32) << 20;

    explicit ReplayRecording(size_t byteLimit = kDefaultByteLimit);

    ReplayContent content;
    ReplayLook look;

    // Tables the frames and moments refer to by index.
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<ParticleSettings> effectSettings;
    std::vector<std::string> clipNames;
    /// The clips by index; an entry may be null (a file's clip this game has no sound for).
    std::vector<std::shared_ptr<AudioClip>> clips;

    std::vector<SoundMoment> sounds;
    std::vector<EffectMoment> effects;
    /// Every score event of the run, in order (kept whole even when old frames are dropped).
    std::vector<ScoreMoment> scores;

    /// Appends a frame (its time not before the last one's), then drops the oldest frames
    /// while the recording is over its limit. The deltas must name drawables < 65536.
    void AddFrame(ReplayFrame frame);
    /// Frames kept, and the recorded number of the first one (how many were dropped).
    int frameCount() const { return int(frames_.size()); }
    int firstFrame() const { return firstFrame_; }
    const ReplayFrame& frame(int i) const;
    /// Drawables the frames know.
    int drawableCount() const { return drawableCount_; }
    /// The state before the first kept frame's changes.
    const std::vector<DrawState>& baseState() const { return base_; }
    /// Every drawable's state at kept frame `i` (0 .. frameCount() - 1).
    void StateAt(int i, std::vector<DrawState>& out) const;
    /// Applies kept frame `i`'s changes to `state` (the state at frame i - 1).
    void Apply(int i, std::vector<DrawState>& state) const;
    /// The last kept frame whose time is at most `t` (0 before the first).
    int FrameAtTime(float t) const;
    /// Seconds from the first kept frame to the last.
    float startTime() const;
    float endTime() const;
    /// The run's score at `t`: the score events up to it added.
    int ScoreAt(float t) const;

    /// Bytes the recording holds now, and its limit.
    size_t bytes() const;
    size_t byteLimit() const { return byteLimit_; }

    /// For a recording read from a file: the state before its first frame and the number of
    /// frames dropped before it.
    void SetBase(std::vector<DrawState> base, int firstFrame);

private:
    void DropOldest();
    static size_t FrameBytes(const ReplayFrame& f);

    size_t byteLimit_;
    std::deque<ReplayFrame> frames_;
    std::vector<DrawState> base_;
    int firstFrame_ = 0;
    int drawableCount_ = 0;
    size_t frameBytes_ = 0;
    // The tables' bytes, worked out again only when a table grew (entries never change).
    mutable size_t tableBytes_ = 0;
    mutable size_t tableSizes_[3] = {0, 0, 0};
};

} // namespace td
