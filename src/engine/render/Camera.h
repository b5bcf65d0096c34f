#pragma once
// Camera: a view of the world. Looks along its transform's forward (+Z), right is +X, up is +Y.
// [X] perspective (vertical field of view) or orthographic (size = half the visible height)
// [X] near / far planes, depth order, clear with the sky or a solid colour, layer culling mask
// [X] screen <-> world conversions and rays, in pixels with the origin at the bottom left;
//     they need no renderer, so headless game logic can use them (Screen gives the size)
// [X] a normalised viewport rect, and an explicit target size for off-screen pictures
#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/render/Color.h"

#include <cstdint>
#include <vector>

namespace td {

enum class CameraClearFlags {
    Skybox,      // the sky of RenderSettings (solid background colour without one)
    SolidColor,  // backgroundColor
    Depth,       // keep the colour below, clear depth (overlays)
    Nothing,
};

class Camera : public Component {
public:
    /// Vertical field of view in degrees (perspective), 1..179.
    float fieldOfView = 60.0f;
    bool orthographic = false;
    /// Half the visible height in world units (orthographic).
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Cameras draw in increasing depth; later ones draw over earlier ones.
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f};
    /// Bit n set: objects on layer n are drawn.
    uint32_t cullingMask = 0xffffffffu;
    /// Normalised viewport (x, y, width, height) on the screen.
    Vec4 rect{0, 0, 1, 1};

    /// Renders into a picture of this size instead of the screen (0: the screen).
    void SetTargetSize(int width, int height) {
        targetWidth_ = width;
        targetHeight_ = height;
    }
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    /// World to view (a GL-style right-handed view: the camera looks down -Z).
    Mat4 viewMatrix() const;
    /// View to clip space for `aspectRatio` (the camera's own aspect when 0).
    Mat4 projectionMatrix(float aspectRatio = 0) const;

    /// Pixel (x, y) of a world point and its distance along the view direction in z.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    /// The world point at pixel (x, y) and distance z along the view direction.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    /// The ray from the near plane through pixel (x, y).
    Ray ScreenPointToRay(const Vec2& screen) const;
    /// Viewport coordinates 0..1 (x, y) and view distance z.
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;

    /// The camera tagged "MainCamera" that is live, else the live camera of lowest depth.
    static Camera* main();
    /// Live cameras in drawing order (depth, then the order they were enabled).
    static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;

private:
    /// View-frame point (x right, y up, z forward) at viewport (vx, vy) and distance z.
    Vec3 ViewportToLocal(float vx, float vy, float z) const;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
};

} // namespace td
