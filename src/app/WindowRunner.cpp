// The windowed main loop.
// [X] opens the window (-1 without a display, so the caller can run headless instead) while
//     a helper thread boots the game and makes the menu's glyphs and pictures: the two share
//     nothing (the window publishes its size only after the helper is done)
// [X] each frame: SDL events -> Input, Engine::RunFrame with the measured real frame time,
//     the renderer's and the UI's Render hooks, swap
// [X] the first frame is drawn without shadows, which come with the second: it is up sooner
// [X] vsync when the driver gives it; otherwise frames are paced to Time::targetFrameRate()
// [X] F11 toggles fullscreen; closing the window ends the loop cleanly
// [X] --frames N stops after N frames, --screenshot FILE writes the last frame as PNG
// [X] TUMBLEDOWN_MARK_FIRST_FRAME set: prints "first-interactive-frame" on stdout once the
//     first frame with the main menu's buttons up has been presented (start-up measurements)
#include "app/WindowRunner.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UIRenderer.h"
#include "game/ui/UIMainMenu.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace td {

namespace {
void PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            Engine::Quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) Engine::Quit();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                Window::Current()->RefreshSize();
            break;
        default:
            SdlInput::HandleEvent(e);
            break;
        }
    }
    // Read through Input, so a scripted F11 toggles too.
    if (Input::GetKeyDown(Key::F11)) Window::Current()->ToggleFullscreen();
}

// The player can act once the main menu's buttons are on screen.
bool MenuIsInteractive() {
    UIMainMenu* menu = UIMainMenu::Instance();
    return menu && menu->Buttons && menu->Buttons->activeInHierarchy();
}
} // namespace

int RunWindowed(const AppOptions& options, const std::function<void()>& boot) {
    WindowSettings ws;
    ws.width = options.width;
    ws.height = options.height;
    ws.deferScreen = true;
    // Opening the window is mostly waiting for the display and loading the GL driver: the
    // game is built meanwhile. Until the join the helper is the only thread in the engine.
    std::thread booting([&boot] {
        boot();
        UIRenderer::Prepare();
    });
    const bool open = Window::Open(ws);
    booting.join();
    if (!open) return -1;
    Window::Current()->RefreshSize();
    if (!Renderer::UseGl()) {
        Window::Close();
        return -1;
    }
    Renderer::Install();
    Renderer::SkipShadowsOnce();

    // Events are fed in the Input phase, after Input::BeginFrame cleared last frame's edges.
    int inputHook = Engine::AddHook(FramePhase::Input, [](float) { PollEvents(); });

    const double freq = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    float frameTime = 1.0f / float(std::max(Time::targetFrameRate(), 1));
    int frame = 0;
    PixelImage lastFrame;
    bool wantShot = !options.screenshot.empty();
    bool markFirstFrame = std::getenv("TUMBLEDOWN_MARK_FIRST_FRAME") != nullptr;
    while (!Engine::QuitRequested()) {
        Engine::RunFrame(frameTime);
        ++frame;
        bool lastOne = options.frames > 0 && frame >= options.frames;
        // Without a frame limit any frame may be the last; keep each one (only when asked).
        if (wantShot && (lastOne || options.frames <= 0)) lastFrame = Renderer::ReadFrame();
        Window::Current()->Swap();
        if (markFirstFrame && MenuIsInteractive()) {
            std::puts("first-interactive-frame");
            std::fflush(stdout);
            markFirstFrame = false;
        }
        if (lastOne) Engine::Quit();

        // Pace to the target rate when vsync does not (or runs faster than the target).
        int target = Time::targetFrameRate();
        if (target > 0) {
            double budget = 1.0 / target;
            double spent = double(SDL_GetPerformanceCounter() - last) / freq;
            if (spent < budget - 0.001) SDL_Delay(Uint32((budget - spent) * 1000.0));
        }
        Uint64 now = SDL_GetPerformanceCounter();
        frameTime = float(double(now - last) / freq);
        last = now;
    }

    int status = 0;
    if (wantShot) {
        if (lastFrame.empty() || !lastFrame.SavePng(options.screenshot)) {
            Log::Error("app", "could not write the screenshot " + options.screenshot);
            status = 1;
        } else {
            Log::Info("app", "screenshot written to " + options.screenshot);
        }
    }
    Engine::RemoveHook(inputHook);
    Renderer::Uninstall();
    Renderer::Shutdown();
    Window::Close();
    return status;
}

} // namespace td
