#pragma once
// Screen: the size of what the player sees, in pixels (the drawable size on high-DPI screens).
namespace td {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    /// Set by the window when it opens or resizes; headless runs keep 1280 x 720.
    static void Set(int width, int height, float dpi = 96.0f) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
        dpi_ = dpi;
    }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline float dpi_ = 96.0f;
};

} // namespace td
