#include "RenderFixture.h"

namespace td::test {
namespace {

// What the window runner does with the window's events: sizes re-read on every change.
void HandleWindowEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            Window::Current()->RefreshSize();
}

// Under a bare X server (the tests' own) nobody carries the fullscreen request out, and the
// picture must stay the window's size; with a window manager it becomes the display's. Either
// way leaving fullscreen gives the window its size back, and Screen follows the drawable.
TEST_F(GlRenderTest, AFullscreenToggleKeepsThePictureTheWindowsSize) {
    Window* w = Window::Current();
    SDL_ShowWindow(w->sdlWindow());  // a hidden window is left alone by SDL and the server
    HandleWindowEvents();
    w->RefreshSize();
    const int width = w->drawableWidth(), height = w->drawableHeight();
    SDL_Rect display{};
    SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(w->sdlWindow()), &display);

    w->SetFullscreen(true);
    HandleWindowEvents();
    bool unchanged = w->drawableWidth() == width && w->drawableHeight() == height;
    bool wholeDisplay = w->drawableWidth() == display.w && w->drawableHeight() == display.h;
    EXPECT_TRUE(unchanged || wholeDisplay) << w->drawableWidth() << " x " << w->drawableHeight();
    EXPECT_EQ(Screen::width(), w->drawableWidth());
    EXPECT_EQ(Screen::height(), w->drawableHeight());

    w->SetFullscreen(false);
    HandleWindowEvents();
    EXPECT_EQ(w->drawableWidth(), width);
    EXPECT_EQ(w->drawableHeight(), height);
    EXPECT_EQ(Screen::width(), width);
    EXPECT_EQ(Screen::height(), height);
    SDL_HideWindow(w->sdlWindow());
    HandleWindowEvents();
}

} // namespace
} // namespace td::test
