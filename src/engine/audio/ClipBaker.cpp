#include "engine/audio/ClipBaker.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipCacheFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/FileIO.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace td {

namespace {
// Clips longer than this (s) are music; cached ones are loaded only when a source asks for them.
constexpr float kLongClip = 10.0f;

// What the worker gets: everything it needs, copied, so it touches nothing of the engine.
struct Task {
    int index = -1;
    std::string cached;  // the cache file's bytes, empty when there is none
    uint64_t key = 0;
    int frequency = 0;
    int samples = 0;
    std::function<std::vector<float>()> render;
};

void LowerThisThreadsPriority() {
#if defined(__linux__)
    // Nice applies per thread on Linux; the idle class then yields to anything else that runs.
    setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), 19);
    sched_param none{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &none);
#endif
}
} // namespace

struct ClipBaker::Result {
    int index = -1;
    std::vector<int16_t> pcm;
    ClipCacheVerdict verdict = ClipCacheVerdict::Missing;
    std::string encoded;  // the new cache file, when the clip was made from its recipe
};

namespace {
// Cached bytes or the recipe, into samples. Pure: runs on the worker or on the main thread.
void Make(const Task& t, std::vector<int16_t>& pcm, ClipCacheVerdict& verdict, std::string& encoded) {
    verdict = ClipCacheFile::Decode(t.cached, t.key, t.frequency, t.samples, pcm);
    if (verdict == ClipCacheVerdict::Ok) return;
    pcm = AudioClip::ToPcm(t.render());
    encoded = ClipCacheFile::Encode(t.key, t.frequency, pcm);
}
} // namespace

struct ClipBaker::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<Task> task;
    std::optional<Result> result;
    bool quit = false;
    std::thread thread;

    void Run() {
        LowerThisThreadsPriority();
        for (;;) {
            Task t;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return quit || task.has_value(); });
                if (quit) return;
                t = std::move(*task);
                task.reset();
            }
            // No lock is held while the clip is made.
            Result r;
            r.index = t.index;
            Make(t, r.pcm, r.verdict, r.encoded);
            std::lock_guard lock(mutex);
            result = std::move(r);
        }
    }
};

ClipBaker::ClipBaker(std::vector<ClipJob> jobs)
    : jobs_(std::move(jobs)), done_(jobs_.size(), false), waits_(jobs_.size(), false) {
    for (size_t i = 0; i < jobs_.size(); ++i) {
        const ClipJob& job = jobs_[i];
        if (!job.clip || job.clip->ready()) done_[i] = true;
        // A missing cache file is made in the background all the same, so that it is there.
        else waits_[i] = job.clip->length() > kLongClip && !job.cachePath.empty() && FileExists(job.cachePath);
    }
}

ClipBaker::~ClipBaker() {
    if (hook_ != 0 && Engine::HasHook(hook_)) Engine::RemoveHook(hook_);
    if (!worker_) return;
    {
        std::lock_guard lock(worker_->mutex);
        worker_->quit = true;
    }
    worker_->wake.notify_all();
    worker_->thread.join();
}

void ClipBaker::Start() {
    if (worker_) return;
    worker_ = std::make_unique<Worker>();
    worker_->thread = std::thread([w = worker_.get()] { w->Run(); });
    // At the end of the frame, so a clip that arrives is heard from the next frame's step on.
    hook_ = Engine::AddHook(FramePhase::EndOfFrame, [this](float) { Poll(); });
    Poll();
}

int ClipBaker::remaining() const {
    int n = 0;
    for (bool d : done_) n += d ? 0 : 1;
    return n;
}

int ClipBaker::NextJob(bool all) const {
    int best = -1;
    uint64_t bestOrder = 0;
    for (size_t i = 0; i < jobs_.size(); ++i) {
        if (done_[i]) continue;
        const uint64_t order = jobs_[i].clip->wantedOrder();
        if (waits_[i] && order == 0 && !all) continue;
        if (order != 0 && (bestOrder == 0 || order < bestOrder)) {
            best = int(i);
            bestOrder = order;
        }
        if (best < 0) best = int(i);
    }
    return best;
}

void ClipBaker::Take(Result r) {
    ClipJob& job = jobs_[size_t(r.index)];
    done_[size_t(r.index)] = true;
    if (r.verdict == ClipCacheVerdict::Ok) {
        ++stats_.loaded;
    } else {
        ++stats_.rendered;
        if (r.verdict != ClipCacheVerdict::Missing) {
            ++stats_.refused;
            Log::Info("audio", "the cached clip " + job.clip->name() + " was " +
                                   (r.verdict == ClipCacheVerdict::Stale ? "stale" : "damaged") + "; made it again");
        }
        if (!job.cachePath.empty()) WriteFileAtomic(job.cachePath, r.encoded);
    }
    job.clip->Fill(std::move(r.pcm));
}

void ClipBaker::Poll() {
    if (!worker_) return;
    std::optional<Result> finished;
    {
        std::lock_guard lock(worker_->mutex);
        finished.swap(worker_->result);
    }
    if (finished) {
        inFlight_ = false;
        Take(std::move(*finished));
    }
    if (inFlight_) return;
    const int next = NextJob();
    if (next < 0) return;
    const ClipJob& job = jobs_[size_t(next)];
    Task t{next, {}, job.key, job.clip->frequency(), job.clip->samples(), job.render};
    if (!job.cachePath.empty()) ReadFile(job.cachePath, t.cached);
    inFlight_ = true;
    {
        std::lock_guard lock(worker_->mutex);
        worker_->task = std::move(t);
    }
    worker_->wake.notify_one();
}

void ClipBaker::FinishNow() {
    // The clip in the worker's hand, if any, arrives first.
    if (worker_) {
        while (inFlight_) {
            Poll();
            if (inFlight_) std::this_thread::yield();
        }
    }
    for (int next = NextJob(true); next >= 0; next = NextJob(true)) {
        const ClipJob& job = jobs_[size_t(next)];
        Task t{next, {}, job.key, job.clip->frequency(), job.clip->samples(), job.render};
        if (!job.cachePath.empty()) ReadFile(job.cachePath, t.cached);
        Result r;
        r.index = next;
        Make(t, r.pcm, r.verdict, r.encoded);
        Take(std::move(r));
    }
}

} // namespace td
