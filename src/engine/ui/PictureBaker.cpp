#include "engine/ui/PictureBaker.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/FileIO.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UITexture.h"

#include <filesystem>
#include <system_error>

namespace td {

namespace {
// Kept files read in one frame, at most (each a PNG decode of a fraction of a millisecond).
constexpr int kLoadsPerStep = 4;
// Larger kept files are not pictures of ours (the largest is well under a megabyte).
constexpr size_t kMaxPictureBytes = size_t(16) << 20;

std::vector<uint8_t> Card(int width, int height, Color c) {
    return PixelImage(width, height, c.WithAlpha(1)).pixels();
}
} // namespace

enum class PictureState {
    Pending,  // the card is shown; the picture has not come
    Ready,    // the picture is in its file and in the texture
    Failed,   // it could not be drawn; the card stays
};

struct PictureBaker::Entry {
    PictureJob job;
    std::shared_ptr<UITexture> texture;
    PictureState state = PictureState::Pending;
    std::string path;
    /// Order in which a pending picture was first shown (0: never).
    int askedAt = 0;
};

namespace {
int gAsks = 0;
} // namespace

PictureBaker::PictureBaker(std::vector<PictureJob> jobs, std::string root, std::function<std::string()> version)
    : root_(std::move(root)), versionOf_(std::move(version)) {
    for (PictureJob& job : jobs) {
        TD_ASSERT(job.width > 0 && job.height > 0 && "a picture has a size");
        auto e = std::make_shared<Entry>();
        e->job = std::move(job);
        std::weak_ptr<Entry> weak = e;
        // Made when first drawn, and again when a new GL context needs the pixels back: the
        // picture once it is ready, the card until then (and the ask that brings the picture first).
        const int w = e->job.width, h = e->job.height;
        const Color card = e->job.card;
        e->texture = UITexture::Deferred(w, h, [weak, w, h, card](UITexture& t) {
            std::shared_ptr<Entry> self = weak.lock();
            if (!self) {
                t.SetPixels(w, h, Card(w, h, card));  // the baker is gone: the card for good
                return;
            }
            if (self->state == PictureState::Ready) {
                PixelImage img;
                std::string bytes;
                if (ReadFileBounded(self->path, bytes, kMaxPictureBytes).ok() && img.DecodePng(bytes) &&
                    img.width() == w && img.height() == h) {
                    t.SetPixels(w, h, std::move(img.pixels()));
                    return;
                }
                self->state = PictureState::Pending;  // gone meanwhile: drawn again
            }
            if (self->state == PictureState::Pending && !self->askedAt) self->askedAt = ++gAsks;
            t.SetPixels(w, h, Card(w, h, card));
        });
        entries_.push_back(std::move(e));
    }
}

PictureBaker::~PictureBaker() {
    if (hook_) Engine::RemoveHook(hook_);
}

std::shared_ptr<UITexture> PictureBaker::texture(std::string_view name) const {
    for (const auto& e : entries_)
        if (e->job.name == name) return e->texture;
    return nullptr;
}

void PictureBaker::Start(int firstFrame, std::function<bool()> canDraw) {
    if (hook_) Engine::RemoveHook(hook_);
    // Before the scene is drawn: what a picture puts in the scene is gone again by the frame's end.
    hook_ = Engine::AddHook(
        FramePhase::Render,
        [this, firstFrame, canDraw = std::move(canDraw)](float) {
            if (Time::frameCount() < firstFrame || (canDraw && !canDraw())) return;
            if (!Step()) {
                Engine::RemoveHook(hook_);
                hook_ = 0;
            }
        },
        -100);
}

bool PictureBaker::Resolve() {
    if (resolved_) return true;
    resolved_ = true;
    const std::string version = versionOf_ ? versionOf_() : std::string();
    TD_ASSERT(!root_.empty() && !version.empty() && version.find('/') == std::string::npos &&
              "pictures are kept in a folder of their own, one level per version");
    folder_ = root_ + "/" + version;
    // Other versions' folders hold nothing anyone will show again. Only folders are removed,
    // and only inside the pictures' own root.
    std::error_code ec;
    if (std::filesystem::is_directory(root_, ec))
        for (const auto& other : std::filesystem::directory_iterator(root_, ec))
            if (other.is_directory(ec) && other.path().filename() != version) std::filesystem::remove_all(other.path(), ec);
    if (!MakeDirs(folder_)) Log::Warn("pictures", "cannot make " + folder_ + "; the pictures are drawn every run");
    for (auto& e : entries_) e->path = folder_ + "/" + e->job.name + ".png";
    return false;  // the folder took this step
}

int PictureBaker::Next() const {
    int next = -1, firstAsk = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = *entries_[i];
        if (e.state != PictureState::Pending) continue;
        if (e.askedAt && (!firstAsk || e.askedAt < firstAsk)) {
            firstAsk = e.askedAt;
            next = int(i);
        } else if (next < 0) {
            next = int(i);
        }
    }
    return next;
}

bool PictureBaker::Load(Entry& e) {
    std::string bytes;
    const ReadResult read = ReadFileBounded(e.path, bytes, kMaxPictureBytes);
    if (read.status == ReadStatus::NotFound) return false;
    PixelImage img;
    std::string why = read.reason;
    if (!read.ok() || !img.DecodePng(bytes, &why) || img.width() != e.job.width || img.height() != e.job.height) {
        if (why.empty())
            why = "it is " + std::to_string(img.width()) + " x " + std::to_string(img.height()) + ", not " +
                  std::to_string(e.job.width) + " x " + std::to_string(e.job.height);
        Log::Warn("pictures", e.path + " is drawn again: " + why);
        ++stats_.refused;
        return false;
    }
    e.texture->SetPixels(e.job.width, e.job.height, std::move(img.pixels()));
    e.state = PictureState::Ready;
    ++stats_.loaded;
    return true;
}

void PictureBaker::Render(Entry& e) {
    PixelImage img = e.job.render ? e.job.render(e.job.width, e.job.height) : PixelImage();
    if (img.width() != e.job.width || img.height() != e.job.height) {
        Log::Error("pictures", "the picture " + e.job.name + " could not be drawn; its card stays");
        e.state = PictureState::Failed;
        ++stats_.failed;
        return;
    }
    ++stats_.rendered;
    // Kept even when the file cannot be written: shown now, drawn again next run.
    img.SavePng(e.path);
    e.texture->SetPixels(e.job.width, e.job.height, std::move(img.pixels()));
    e.state = PictureState::Ready;
}

bool PictureBaker::Step() {
    if (!Resolve()) return remaining() > 0;
    for (int n = 0; n < kLoadsPerStep; ++n) {
        const int i = Next();
        if (i < 0) return false;
        Entry& e = *entries_[size_t(i)];
        if (Load(e)) {
            // With a context up the pixels go to the GPU now and leave memory.
            if (!Renderer::IsNull()) e.texture->GLId();
            continue;
        }
        Render(e);
        if (!Renderer::IsNull() && e.state == PictureState::Ready) e.texture->GLId();
        break;
    }
    return remaining() > 0;
}

void PictureBaker::FinishNow() {
    while (Step()) {}
}

int PictureBaker::remaining() const {
    int n = 0;
    for (const auto& e : entries_) n += e->state == PictureState::Pending;
    return n;
}

} // namespace td
