#pragma once
// PictureStudio: where the menus' pictures are taken. A subject (an item, a course, a custom
// map) is built under a holder that is never active, so none of its game components wake, no
// body joins the physics and nothing of it is drawn; the studio then shows only its meshes, on
// a layer of their own far below every course, for one picture, and takes everything away.
// [X] items on a neutral lit stage: floor fading into the backdrop, a key sun with soft shadow,
//     a 3/4 view framed to the subject's bounds
// [X] views with a sky and sun of their own (courses), perspective or orthographic
// [ ] one sun only, as in the game
#include "engine/core/Bounds.h"
#include "engine/render/Color.h"
#include "engine/render/PixelImage.h"

#include <memory>
#include <vector>

namespace td {

class GameObject;
class Material;
class Transform;

/// A view to take: where the camera is and what it looks at.
struct StudioView {
    Vec3 eye{0, 0, -10};
    Vec3 target{0};
    float fieldOfView = 30.0f;  ///< degrees, perspective
    bool orthographic = false;
    float orthographicSize = 5.0f;  ///< half the visible height
    float farClip = 1000.0f;
};

class PictureStudio {
public:
    /// Layer the studio draws on; nothing else in the game uses it.
    static constexpr int kLayer = 31;

    PictureStudio();
    /// Takes the subject and the stage away (hidden now, freed at the end of the frame).
    ~PictureStudio();
    PictureStudio(const PictureStudio&) = delete;
    PictureStudio& operator=(const PictureStudio&) = delete;

    /// Build the subject under this (it stays inactive).
    Transform& holder();
    /// Shows the meshes of the holder's active objects on the stage. Objects on `skipLayer`
    /// (-1: none) are left out.
    void Mirror(int skipLayer = -1);
    /// World bounds of the meshes shown, in the holder's space; meshes wider than `maxSize`
    /// in x or z (ground plates) are left out of them.
    Bounds SubjectBounds(float maxSize = 1e9f) const;
    /// The corners of each shown mesh's box, in the holder's space, with the same choice.
    std::vector<Vec3> SubjectCorners(float maxSize = 1e9f) const;

    /// The subject on the neutral stage, seen from `yaw` degrees about it (0: from +z, 90: from
    /// +x) and `pitch` degrees above, framed to its bounds.
    PixelImage ShootItem(int width, int height, float yaw, float pitch, float fill = 0.84f);
    /// The subject as `view` sees it under sky `sky` (an index of Sky; -1 keeps `background`)
    /// lit by a sun of the given Euler angles.
    PixelImage ShootView(int width, int height, const StudioView& view, int sky, Vec3 sunEuler,
                         Color background = Color(0.8f, 0.84f, 0.9f));

private:
    PixelImage Shoot(int width, int height, const StudioView& view, Vec3 sunEuler, float shadowDistance);

    GameObject* holder_ = nullptr;
    GameObject* stage_ = nullptr;
};

/// The camera looking from `yaw` and `pitch` degrees that fits every point in a picture of
/// `aspect` (width / height), centred on them, filling `fill` of the tighter side.
StudioView FramePoints(const std::vector<Vec3>& points, float yaw, float pitch, float aspect, float fieldOfView,
                       float fill);

} // namespace td
