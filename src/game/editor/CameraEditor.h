#pragma once
// CameraEditor: the map editor's orthographic camera, looking along x at the plane where the
// objects stand. It starts on the map's character, pans when the player drags on empty space,
// zooms by pinching (and the wheel while pinching), by the slider, and on the desktop by the
// wheel over the view; it stays still while an object, a handle or a panel is being touched.
#include "engine/core/MathTypes.h"
#include "game/core/MonoSingleton.h"

namespace td {

class Camera;
class Slider;

class CameraEditor : public MonoSingleton<CameraEditor> {
public:
    /// Orthographic sizes (half the visible height, m) a pinch or the wheel keeps within.
    static constexpr float maxZoomOut = 15.0f;
    static constexpr float maxZoomIn = 5.0f;
    /// The slider spans sizes from maxZoomIn to maxZoomIn + kSliderSpan.
    static constexpr float kSliderSpan = 15.0f;
    /// Zoom per pixel of pinch, and per wheel step on the desktop.
    static constexpr float kPinchZoom = 0.015f;
    static constexpr float kWheelZoom = 1.0f;
    /// Share of the gap between the grabbed point and the pointer closed per second of panning.
    static constexpr float kPanRate = 15.0f;
    /// The camera's y and z stay strictly within ±kPanLimit.
    static constexpr float kPanLimit = 100.0f;

    Ref<Slider> slider;        ///< the zoom slider, 0 to 1 (content)
    Ref<Camera> editorCamera;  ///< the camera it sits on
    bool isZoom = false;       ///< a pinch is in progress
    /// The slider may set the zoom only while this is true.
    static inline bool zoomBySlider = true;
    float orthographicSize = 10.0f;  ///< the zoom target
    /// Panning is allowed only while this is true.
    static inline bool IsMoveCamera = true;

    void Start() override;
    void Update() override;

    /// The slider's value-changed handler.
    void CameraScaleZoom();
    /// Changes the zoom target by `v` within the pinch limits and shows it on the slider.
    void Zoom(float v);

private:
    void PinchZoom();
    void Pan();

    Vec3 startPos_{0};
};

} // namespace td
