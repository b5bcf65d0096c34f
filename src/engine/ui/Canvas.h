#pragma once
// Canvas: the root of a UI tree, drawn over the 3D view. Its children are laid out on a
// reference resolution (1920 x 1080 unless told otherwise) scaled to the screen.
// [X] scale modes: constant pixel size, match width / height (log blend), expand (the whole
//     reference layout is always visible: phones of any aspect ratio show everything)
// [X] several canvases, drawn and hit in sort order (higher on top); of equal orders the one
//     enabled last is on top
// [X] the first canvas installs the event system object and the UI drawing pass
// [ ] nested canvases only sort with their root; world-space canvases are not supported
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

#include <vector>

namespace td {

enum class CanvasScaleMode {
    ConstantPixelSize,   // one canvas unit is one pixel times scaleFactor
    MatchWidthOrHeight,  // blend of width and height ratios by matchWidthOrHeight (0 width, 1 height)
    Expand,              // the smaller ratio: the reference rectangle always fits on screen
};

class Canvas : public Component {
public:
    int sortingOrder = 0;
    Vec2 referenceResolution{1920, 1080};
    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    float matchWidthOrHeight = 0.5f;
    /// Canvas units to pixels in ConstantPixelSize mode.
    float constantScaleFactor = 1.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Pixels per canvas unit for the current screen.
    float scaleFactor() const;
    /// The screen's size in canvas units.
    Vec2 canvasSize() const;
    /// True when no ancestor carries a canvas.
    bool isRootCanvas() const;

    /// Active root canvases in drawing order (bottom first).
    static std::vector<Canvas*> RootCanvases();
    /// Runs the layout groups and size fitters of every canvas (done before events and drawing).
    static void UpdateAllLayouts();
};

} // namespace td
