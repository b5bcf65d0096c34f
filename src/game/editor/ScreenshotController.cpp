/*
 * Renders a rectangle of the world through the main camera into one PNG per map number, and later
 * turns that PNG back into a sprite for a UI image. Taking a picture borrows the main camera: its
 * position, size and projection are remembered, changed for one render and put back. Writing and
 * reading build the path with the same helper, so both agree on the file. Loading falls back to a
 * bundled sprite named after the same number.
 */
#include "game/editor/ScreenshotController.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIO.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UITexture.h"

#include <cmath>

namespace td {

namespace {

// The largest picture taken: four times what the map list asks for.
constexpr int kMaxPictureSide = 2048;

bool Finite(float v) { return std::isfinite(v); }

} // namespace

std::string ScreenshotController::PicturePath(int level) {
    return DataFolder::File("ScreenShotLevel" + std::to_string(level) + ".png");
}

std::string ScreenshotController::ResourceName(int level) { return "ScreenShotLevel" + std::to_string(level); }

bool ScreenshotController::ScreenShot(int width, int height, int level, float boundXmin, float boundXmax,
                                      float boundYmin, float boundYmax) {
    const std::string what = "map picture " + std::to_string(level);
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        Log::Error("editor", what + ": size " + std::to_string(width) + " x " + std::to_string(height) +
                                 " is out of range (1.." + std::to_string(kMaxPictureSide) + ")");
        return false;
    }
    const float w = boundXmax - boundXmin, h = boundYmax - boundYmin;
    // The differences are tested as well as the bounds, because two finite floats far apart can
    // subtract to infinity. A zero h would also break the w / h division below.
    if (!Finite(boundXmin) || !Finite(boundXmax) || !Finite(boundYmin) || !Finite(boundYmax) || !Finite(w) ||
        !Finite(h) || w <= 0 || h <= 0) {
        Log::Error("editor", what + ": the bounds z " + std::to_string(boundXmin) + ".." + std::to_string(boundXmax) +
                                 ", y " + std::to_string(boundYmin) + ".." + std::to_string(boundYmax) +
                                 " enclose nothing");
        return false;
    }
    Camera* camera = Camera::main();
    if (!camera) {
        Log::Error("editor", what + ": there is no camera to take it with");
        return false;
    }
    // Changes only after the size, bounds and camera checks have passed, so a refused request
    // leaves the earlier number.
    levelCurrent = level;

    Transform& t = camera->transform();
    const Vec3 oldPosition = t.position();
    const float oldSize = camera->orthographicSize;
    const bool oldOrthographic = camera->orthographic;

    // The bounds called x run along world z, so their middle becomes the camera's z. Its x is
    // kept, as that is only the viewing distance from the side.
    t.SetPosition(Vec3(oldPosition.x, (boundYmin + boundYmax) * 0.5f, (boundXmin + boundXmax) * 0.5f));
    // The whole rectangle fits: its height when it is taller than the picture, else its width.
    const float size = (w / h <= float(width) / float(height)) ? h : w * float(height) / float(width);
    // Half the visible height. For bounds 20 wide and 5 high in a 512 x 256 picture, 4 > 2, so
    // size is 20 * 256 / 512 = 10 and this becomes 5: the view is 20 wide and 10 high.
    camera->orthographicSize = size * 0.5f;
    camera->orthographic = true;
    PixelImage picture = Renderer::RenderToImage(*camera, width, height);
    // Put back before the result is examined, so the failing return below also leaves the camera
    // as it was found.
    camera->orthographic = oldOrthographic;
    camera->orthographicSize = oldSize;
    t.SetPosition(oldPosition);

    if (picture.empty()) {
        Log::Error("editor", what + ": the camera gave no picture");
        return false;
    }
    return picture.SavePng(PicturePath(level));
}

void ScreenshotController::LoadScreenShot(int level, Image* image) {
    if (!image) return;
    const std::string path = PicturePath(level);
    if (FileExists(path)) {
        // An empty why doubles as the success flag: a failed read or decode leaves a non-empty
        // reason, which skips the sprite and ends up in the warning.
        std::string bytes, why;
        PixelImage picture;
        if (!ReadFile(path, bytes)) why = "it cannot be read";
        else if (!picture.DecodePng(bytes, &why)) why = "it is not a picture (" + why + ")";
        if (why.empty()) {
            // The size is taken first because the next line moves the pixels out of the picture.
            const int w = picture.width(), h = picture.height();
            myGUITexture = UITexture::FromPixels(w, h, std::move(picture.pixels()));
            image->SetSprite(Sprite::FromTexture(myGUITexture));
            return;
        }
        Log::Warn("editor", path + ": " + why + "; showing the built-in picture of map " + std::to_string(level));
    }
    const std::string resource = ResourceName(level);
    // ShowMapPicture sets its sketch before calling LoadScreenShot, so leaving the image untouched
    // when there is no such resource keeps the sketch visible.
    if (Resources::Has<Sprite>(resource)) image->SetSprite(Resources::Load<Sprite>(resource));
}

} // namespace td
