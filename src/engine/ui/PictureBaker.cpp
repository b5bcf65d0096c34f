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
// Files read in one frame, at most (each a PNG decode of a millisecond or so).
constexpr int kLoadsPerStep = 4;
// Frames from one picture drawn in the background to the next: the menu keeps its pace.
constexpr int kBackgroundSpacing = 2;
// Larger kept files are not pictures of ours (the largest is well under a megabyte).
constexpr size_t kMaxPictureBytes = size_t(16) << 20;

std::vector<uint8_t> Card(int width, int height, Color c) {
    return PixelImage(width, height, c.WithAlpha(1)).pixels();
}

int gAsks = 0;
} // namespace

enum class PictureFile {
    Unknown,  // not looked for yet
    Missing,  // none, or refused: to be drawn
    Kept,     // a file of ours is there
    Unsaved,  // drawn, but the file could not be written: drawn again when shown
    Failed,   // could not be drawn; the card stays
};

struct PictureBaker::Entry {
    PictureJob job;
    std::shared_ptr<UITexture> texture;
    PictureFile file = PictureFile::Unknown;
    std::string path;
    /// Shown while the texture holds only the card: the order it was first shown in (0: no).
    int shownAt = 0;
};

PictureBaker::PictureBaker(std::vector<PictureJob> jobs, std::string root, std::function<std::string()> version)
    : root_(std::move(root)), versionOf_(std::move(version)) {
    for (PictureJob& job : jobs) {
        TD_ASSERT(job.width > 0 && job.height > 0 && "a picture has a size");
        auto e = std::make_shared<Entry>();
        e->job = std::move(job);
        std::weak_ptr<Entry> weak = e;
        const int w = e->job.width, h = e->job.height;
        const Color card = e->job.card;
        // Made when first drawn, and again when a new GL context needs the pixels back: the card,
        // and a call for the picture, which comes a few frames later.
        e->texture = UITexture::Deferred(w, h, [weak, w, h, card](UITexture& t) {
            t.SetPixels(w, h, Card(w, h, card));
            if (std::shared_ptr<Entry> self = weak.lock(); self && !self->shownAt && self->file != PictureFile::Failed)
                self->shownAt = ++gAsks;
        });
        // A panel laid out ahead of the first frame is not on screen: only a draw asks for the
        // picture.
        e->texture->SetMadeWhenDrawn();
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
    // Before the scene is drawn: what a picture puts in the scene is gone again by the frame's
    // end. The hook stays: a picture shown later still has to be read in.
    hook_ = Engine::AddHook(
        FramePhase::Render,
        [this, firstFrame, canDraw = std::move(canDraw)](float) {
            if (Time::frameCount() < firstFrame || (canDraw && !canDraw())) return;
            // Pictures nobody waits for leave a frame free between them.
            if (resolved_ && !NextShown() && (Time::frameCount() - firstFrame) % kBackgroundSpacing) return;
            Step();
        },
        -100);
}

void PictureBaker::Resolve() {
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
    // Whether each file is there costs a look at the folder, not a read.
    for (auto& e : entries_) {
        e->path = folder_ + "/" + e->job.name + ".png";
        e->file = FileExists(e->path) ? PictureFile::Kept : PictureFile::Missing;
    }
}

PictureBaker::Entry* PictureBaker::NextShown() const {
    Entry* next = nullptr;
    for (const auto& e : entries_)
        if (e->shownAt && (!next || e->shownAt < next->shownAt)) next = e.get();
    return next;
}

void PictureBaker::Show(Entry& e, PixelImage& img, bool upload) {
    e.texture->SetPixels(e.job.width, e.job.height, std::move(img.pixels()));
    e.shownAt = 0;
    if (upload && !Renderer::IsNull()) e.texture->GLId();
}

bool PictureBaker::Load(Entry& e) {
    if (e.file != PictureFile::Kept) return false;
    std::string bytes;
    const ReadResult read = ReadFileBounded(e.path, bytes, kMaxPictureBytes);
    PixelImage img;
    std::string why = read.reason;
    if (!read.ok() || !img.DecodePng(bytes, &why) || img.width() != e.job.width || img.height() != e.job.height) {
        if (why.empty())
            why = "it is " + std::to_string(img.width()) + " x " + std::to_string(img.height()) + ", not " +
                  std::to_string(e.job.width) + " x " + std::to_string(e.job.height);
        Log::Warn("pictures", e.path + " is drawn again: " + why);
        ++stats_.refused;
        e.file = PictureFile::Missing;
        return false;
    }
    ++stats_.loaded;
    Show(e, img, true);
    return true;
}

void PictureBaker::Render(Entry& e, bool show) {
    PixelImage img = e.job.render ? e.job.render(e.job.width, e.job.height) : PixelImage();
    if (img.width() != e.job.width || img.height() != e.job.height) {
        Log::Error("pictures", "the picture " + e.job.name + " could not be drawn; its card stays");
        e.file = PictureFile::Failed;
        e.shownAt = 0;
        ++stats_.failed;
        return;
    }
    ++stats_.rendered;
    // Shown even when the file cannot be written, and drawn again next run.
    e.file = img.SavePng(e.path) ? PictureFile::Kept : PictureFile::Unsaved;
    if (show) Show(e, img, true);
}

bool PictureBaker::Step() {
    if (!resolved_) {
        Resolve();
        return true;  // the look at the folder was this frame's work
    }
    // Shown pictures first: read in, or drawn when they have no file.
    for (int n = 0; n < kLoadsPerStep; ++n) {
        Entry* e = NextShown();
        if (!e) break;
        if (Load(*e)) continue;
        if (e->file == PictureFile::Missing || e->file == PictureFile::Unsaved) Render(*e, true);
        else e->shownAt = 0;  // failed before: the card stays
        return true;
    }
    if (NextShown()) return true;
    // Then the pictures nobody has shown yet and that have no file: drawn and left on disk.
    for (auto& e : entries_)
        if (e->file == PictureFile::Missing) {
            Render(*e, false);
            return true;
        }
    return false;
}

void PictureBaker::FinishNow() {
    if (!resolved_) Resolve();
    for (auto& e : entries_) {
        if (e->file == PictureFile::Failed) continue;
        std::string bytes;
        PixelImage img;
        if (e->file == PictureFile::Kept && ReadFileBounded(e->path, bytes, kMaxPictureBytes).ok() &&
            img.DecodePng(bytes) && img.width() == e->job.width && img.height() == e->job.height) {
            ++stats_.loaded;
            Show(*e, img, false);
            continue;
        }
        if (e->file == PictureFile::Kept) {
            ++stats_.refused;
            e->file = PictureFile::Missing;
        }
        PixelImage drawn = e->job.render ? e->job.render(e->job.width, e->job.height) : PixelImage();
        if (drawn.width() != e->job.width || drawn.height() != e->job.height) {
            e->file = PictureFile::Failed;
            ++stats_.failed;
            continue;
        }
        ++stats_.rendered;
        e->file = drawn.SavePng(e->path) ? PictureFile::Kept : PictureFile::Unsaved;
        Show(*e, drawn, false);
    }
}

int PictureBaker::undrawn() const {
    int n = 0;
    for (const auto& e : entries_) n += e->file == PictureFile::Missing || e->file == PictureFile::Unknown;
    return n;
}

} // namespace td
