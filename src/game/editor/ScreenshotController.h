#pragma once
// ScreenshotController: the pictures of custom maps. Takes a side view of a map's traps with the
// main camera and keeps it in the data folder as "ScreenShotLevel<N>.png"; shows a map's picture
// in a UI image, falling back to the picture resource "ScreenShotLevel<N>" when the file is
// missing or cannot be read.
#include "game/core/MonoSingleton.h"

#include <memory>
#include <string>

namespace td {

class Image;
class UITexture;

class ScreenshotController : public MonoSingleton<ScreenshotController> {
public:
    /// Serial number of the last picture taken.
    int levelCurrent = 0;
    /// The picture last loaded from a file.
    std::shared_ptr<UITexture> myGUITexture;

    /// Takes a width x height picture of the rectangle between boundXmin and boundXmax along
    /// world z and boundYmin and boundYmax along world y, seen from the side by the main camera
    /// (orthographic for the picture), and writes it as the picture of map `level`. The camera
    /// is put back as it was. False, logged, when there is no camera, the size or the bounds
    /// make no picture, or the file cannot be written (an older picture then stays).
    bool ScreenShot(int width, int height, int level, float boundXmin, float boundXmax, float boundYmin,
                    float boundYmax);
    /// Shows the picture of map `level` in `image`: the file when it reads as a picture, else the
    /// picture resource of that number; without either the image keeps what it shows.
    void LoadScreenShot(int level, Image* image);

    /// The picture file of map `level`.
    static std::string PicturePath(int level);
    /// The name of the picture resource of map `level`.
    static std::string ResourceName(int level);
};

} // namespace td
