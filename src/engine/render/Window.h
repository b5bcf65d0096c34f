#pragma once
// Window: the one SDL window with its OpenGL context.
// [X] OpenGL 3.3 core context (through libepoxy), double buffered, 24-bit depth; or ES 3.0
// [X] resizable, high-DPI aware (sizes in drawable pixels), F11-style fullscreen toggle
// [X] vsync when the driver allows it, else the runner paces frames to the target rate
// [X] Screen follows the drawable size; on X the sizes are the server's, since SDL's are wrong
//     after a fullscreen request that no window manager carries out (a bare X server)
// [ ] one window per process
#include <string>

struct SDL_Window;

namespace td {

struct WindowSettings {
    std::string title = "Tumbledown";
    int width = 1280;  // window size in screen points
    int height = 720;
    bool hidden = false;  // tests draw off-screen into a hidden window
    bool vsync = true;
    bool fullscreen = false;
    bool gles = false;  // an OpenGL ES 3.0 context instead (phones; also checks the shaders on a desktop)
    // Leaves Screen as it is until RefreshSize: for a caller that builds the scene on another
    // thread while the window opens, so that scene reads one size throughout.
    bool deferScreen = false;
};

class Window {
public:
    /// Opens the window and makes its GL context current. False (logged) without a display or
    /// without an OpenGL 3.3 context; nothing is left open then.
    static bool Open(const WindowSettings& settings = {});
    /// Closes the window; a GL renderer is replaced by the null one first.
    static void Close();
    /// The open window, or null (headless).
    static Window* Current();

    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }
    /// Size of the framebuffer in pixels (larger than the window on high-DPI screens).
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    /// Window size in screen points (what mouse events are measured in).
    int width() const { return width_; }
    int height() const { return height_; }
    bool vsync() const { return vsync_; }
    bool fullscreen() const { return fullscreen_; }

    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    /// Re-reads the sizes after a resize, a fullscreen toggle or a DPI change and updates Screen.
    void RefreshSize();
    void Swap();

private:
    void ReadSizes();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    int width_ = 0, height_ = 0;
    bool vsync_ = false;
    bool fullscreen_ = false;
};

} // namespace td
