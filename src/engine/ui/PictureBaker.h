#pragma once
// PictureBaker: pictures the program draws itself (a 3D view rendered off-screen), handed out at
// once as textures whose pixels arrive later, and kept in a folder so each is drawn only once.
// [X] every picture is a UITexture from the start: a flat card in the job's colour until its
//     pixels come, then the picture (whoever shows the texture sees it change by itself)
// [X] kept as "<root>/<version>/<name>.png", the version naming what draws the pictures, so a
//     new version draws them all again; other versions' folders under the root are removed
// [X] pictures nobody has shown are drawn in the background (only those without a file) and
//     left on disk: memory holds only what is on screen. A shown picture is read from its file
//     a few frames later, or drawn first when it has none
// [X] a kept file is used when it decodes to exactly the job's size; a damaged or wrong-sized
//     file is drawn again and written anew (atomically)
// [X] spread over frames, on the main thread (rendering needs the GL context): a few files
//     read a frame, or at most one picture drawn
// [X] the version is only asked at the first step, so building the jobs costs no file reads
// [ ] no drawing on another thread; a picture being drawn holds its frame up
#include "engine/render/Color.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace td {

class PixelImage;
class UITexture;

/// One picture to make.
struct PictureJob {
    /// File name without ".png", unique among the jobs.
    std::string name;
    int width = 0, height = 0;
    /// Draws the picture (main thread, GL context current). An empty image is a failure: the
    /// card stays and the job is not tried again in this run.
    std::function<PixelImage(int width, int height)> render;
    /// The card shown until the picture comes.
    Color card{0.8f, 0.82f, 0.86f};
};

class PictureBaker {
public:
    /// What the baker did, for tests and diagnostics.
    struct Stats {
        int loaded = 0;    ///< pictures read from their file into their texture
        int rendered = 0;  ///< pictures drawn
        int refused = 0;   ///< files that were damaged or of the wrong size
        int failed = 0;    ///< pictures that could not be drawn
    };

    /// Pictures are kept under `root` (a folder of their own: other versions' folders in it are
    /// removed) in a folder named by `version`, asked once, at the first step (no '/').
    PictureBaker(std::vector<PictureJob> jobs, std::string root, std::function<std::string()> version);
    ~PictureBaker();
    PictureBaker(const PictureBaker&) = delete;
    PictureBaker& operator=(const PictureBaker&) = delete;

    /// The texture of the job named `name`, or null.
    std::shared_ptr<UITexture> texture(std::string_view name) const;

    /// Adds a frame hook (before the scene is drawn) that runs Step once a frame from frame
    /// `firstFrame` on, while `canDraw` says the pictures can be drawn (a GL context is up).
    void Start(int firstFrame, std::function<bool()> canDraw);
    /// One frame's share of the work. False when nothing is left to do until a texture is shown.
    bool Step();
    /// Every picture drawn or read into its texture, now, its pixels kept in memory (tools and
    /// tests read them there).
    void FinishNow();
    /// Pictures with neither a file nor a failure yet.
    int undrawn() const;
    const Stats& stats() const { return stats_; }
    /// The version's folder in use ("" before the first step).
    const std::string& folder() const { return folder_; }

private:
    struct Entry;
    void Resolve();
    /// The shown picture waiting longest for its pixels, or null.
    Entry* NextShown() const;
    /// Reads the picture's file into its texture; false when it has none or it is refused.
    bool Load(Entry& e);
    /// Draws the picture and writes its file; into the texture too when `show`.
    void Render(Entry& e, bool show);
    /// Puts pixels into the entry's texture, uploading them now when a context is up and
    /// `upload` (the memory copy then goes).
    void Show(Entry& e, PixelImage& img, bool upload);

    std::vector<std::shared_ptr<Entry>> entries_;
    std::string root_;
    std::function<std::string()> versionOf_;
    std::string folder_;
    bool resolved_ = false;
    Stats stats_;
    int hook_ = 0;
};

} // namespace td
