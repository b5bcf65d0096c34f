#pragma once
// ClipBaker: makes pending clips in the background, so nothing waits for them at start-up.
// [X] one worker thread at the lowest priority the system gives (idle class on Linux): the main
//     thread and the frame rate come first, even on two cores
// [X] the worker only turns cached bytes or a recipe into samples; the main thread reads and
//     writes the cache files and hands the samples to the clips, once a frame
// [X] clips that a source asked for come first (in the order asked), then the given order
// [X] long clips (music) already in the cache wait until a source asks for them: a few frames
//     after the ask they are heard, and nobody holds megabytes of music the screen never plays
// [X] a cached clip is used when its file holds exactly what the maker's key promises; a
//     missing, stale or damaged file is made again and written anew
// [ ] no cancelling of a single clip; the worker finishes the one in hand before it stops
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace td {

class AudioClip;

/// One clip to make.
struct ClipJob {
    std::shared_ptr<AudioClip> clip;                 ///< pending; filled when made
    uint64_t key = 0;                                ///< version of the maker: a new key refuses old files
    std::string cachePath;                           ///< where the finished clip is kept; "" keeps none
    std::function<std::vector<float>()> render;      ///< pure, safe on any thread; samples in [-1, 1]
};

class ClipBaker {
public:
    /// Counts of what the baker did, for tests and diagnostics.
    struct Stats {
        int loaded = 0;    ///< clips taken from their cache file
        int rendered = 0;  ///< clips made from their recipe
        int refused = 0;   ///< cache files that were stale or damaged
    };

    /// Takes the jobs; nothing runs until Start or FinishNow.
    explicit ClipBaker(std::vector<ClipJob> jobs);
    /// Stops the worker after the clip in hand.
    ~ClipBaker();
    ClipBaker(const ClipBaker&) = delete;
    ClipBaker& operator=(const ClipBaker&) = delete;

    /// Starts the worker and a frame hook that exchanges one clip per frame with it.
    void Start();
    /// The main thread's step: takes a finished clip in, hands the next job out.
    void Poll();
    /// Makes every clip still pending on this thread, now (tests, tools, a quitting app).
    void FinishNow();
    /// Jobs not yet filled in.
    int remaining() const;
    const Stats& stats() const { return stats_; }

private:
    struct Worker;
    struct Result;
    /// Index of the job to make next, or -1; `all` includes the long clips nobody asked for.
    int NextJob(bool all = false) const;
    void Take(Result result);

    std::vector<ClipJob> jobs_;
    std::vector<bool> done_;
    std::vector<bool> waits_;  // a long cached clip, made only once asked for (or FinishNow)
    Stats stats_;
    std::unique_ptr<Worker> worker_;
    bool inFlight_ = false;
    int hook_ = 0;
};

} // namespace td
