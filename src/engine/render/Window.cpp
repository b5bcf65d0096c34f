#include "engine/render/Window.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <epoxy/gl.h>
#if defined(SDL_VIDEO_DRIVER_X11) && __has_include(<epoxy/glx.h>)
#include <epoxy/glx.h>
#define TD_HAS_GLX 1
#endif

#include <cstdlib>
#include <cstring>

namespace td {

namespace {
// Not a static object with a destructor: backends ask for it while the program exits.
Window* gWindow = nullptr;

// The size of the window's GL drawable as the X server has it. SDL's figures are not always
// that: under X without a window manager a fullscreen request sets them to the display's size
// although nobody resizes the window, and they stay so after leaving fullscreen.
bool ServerDrawableSize(int& width, int& height) {
#ifdef TD_HAS_GLX
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return false;
    Display* display = glXGetCurrentDisplay();
    GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable) return false;  // an EGL context, or none current
    unsigned int w = 0, h = 0;
    glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
    glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
    if (w == 0 || h == 0) return false;
    width = int(w);
    height = int(h);
    return true;
#else
    (void)width;
    (void)height;
    return false;
#endif
}
} // namespace

Window* Window::Current() { return gWindow; }

bool Window::Open(const WindowSettings& s) {
    if (gWindow) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warn("render", std::string("no display: ") + SDL_GetError());
        return false;
    }
    // SDL falls back to an invisible off-screen driver when there is no display; that is not a
    // window a player can see, so it counts as no display unless asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) &&
        !(asked && !std::strcmp(asked, driver))) {
        Log::Warn("render", std::string("no display (only SDL's ") + driver + " video driver)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // Touches are fed to Input as touches; Input turns the first one into the pointer itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, s.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, s.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= s.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* sw = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                                      s.height, flags);
    if (!sw) {
        Log::Warn("render", std::string("cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(sw);
    if (!ctx || epoxy_gl_version() < (s.gles ? 30 : 33)) {
        Log::Warn("render", std::string(s.gles ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 context: ") +
                                (ctx ? "version too old" : SDL_GetError()));
        if (ctx) SDL_GL_DeleteContext(ctx);
        SDL_DestroyWindow(sw);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    auto* w = new Window();
    w->window_ = sw;
    w->context_ = ctx;
    w->fullscreen_ = s.fullscreen;
    // Adaptive vsync first, then plain vsync; without either the runner paces the frames.
    if (s.vsync) w->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    else SDL_GL_SetSwapInterval(0);
    gWindow = w;
    if (s.deferScreen) gWindow->ReadSizes();
    else gWindow->RefreshSize();
    Log::Info("render", std::string("window open: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
                            ", " + std::to_string(gWindow->drawableWidth_) + " x " +
                            std::to_string(gWindow->drawableHeight_));
    return true;
}

void Window::Close() {
    if (!gWindow) return;
    // GL objects go with their context: fall back to drawing nothing first.
    if (!Renderer::IsNull()) Renderer::UseNull();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(gWindow->context_));
    SDL_DestroyWindow(gWindow->window_);
    delete gWindow;
    gWindow = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    RefreshSize();
}

void Window::RefreshSize() {
    ReadSizes();
    float ddpi = 96.0f;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) ddpi = 96.0f;
    Screen::Set(drawableWidth_, drawableHeight_, ddpi);
}

void Window::ReadSizes() {
    SDL_GetWindowSize(window_, &width_, &height_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    int realWidth = 0, realHeight = 0;
    if (ServerDrawableSize(realWidth, realHeight) && (realWidth != drawableWidth_ || realHeight != drawableHeight_)) {
        // Keep SDL's ratio of pixels to points (1 on X) and take the sizes from the server.
        float sx = drawableWidth_ > 0 ? float(width_) / float(drawableWidth_) : 1.0f;
        float sy = drawableHeight_ > 0 ? float(height_) / float(drawableHeight_) : 1.0f;
        drawableWidth_ = realWidth;
        drawableHeight_ = realHeight;
        width_ = int(float(realWidth) * sx + 0.5f);
        height_ = int(float(realHeight) * sy + 0.5f);
    }
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

} // namespace td
