/*
 * Plays a recorded run back, either over the menu of a running game or as one still picture. The
 * recording is loaded first and then goes one of two ways: a one-shot input hook hands it to the
 * replay screen, or the still path checks the frame number and then prints a JSON summary or draws
 * and saves the picture. The still path opens its hidden window and installs the renderer before
 * it boots the game, and takes them down again after the picture is saved.
 */
#include "app/ReplayRun.h"

#include "app/Boot.h"
#include "content/screens/ReplayScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UIRenderer.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayRecording.h"

#include <cstdio>

namespace td {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSettleFrames = 3;  // frames for the screen to lay out and the picture to draw

// Control characters below 0x20 are dropped rather than escaped, so the result stays on one line.
// The cast keeps UTF-8 bytes, which are negative where char is signed.
std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

std::string Describe(const ReplayRecording& r) {
    const ReplayContent& c = r.content;
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "\"frames\": %d, \"seconds\": %.3f, \"scoreEvents\": %zu, \"score\": %d",
                  r.frameCount(), double(r.endTime() - r.startTime()), r.scores.size(), r.ScoreAt(r.endTime()));
    return "{\"version\": " + Quoted(c.gameVersion) + ", \"map\": " + std::to_string(c.map) +
           ", \"course\": " + Quoted(c.course) + ", \"character\": " + Quoted(c.character) +
           ", \"vehicle\": " + Quoted(c.vehicle) + ", \"kit\": " + Quoted(c.kit) + ", " + numbers + "}";
}

} // namespace

std::shared_ptr<ReplayRecording> LoadReplayOption(const AppOptions& options, std::string& error) {
    auto recording = LoadReplayFile(options.replay, error);
    if (!recording) error = "--replay " + error;
    return recording;
}

void OpenReplayAtStart(std::shared_ptr<ReplayRecording> recording) {
    // Opened by the first frame's input step, once the menu's screens exist.
    auto hook = std::make_shared<int>(-1);
    *hook = Engine::AddHook(FramePhase::Input, [hook, recording](float) mutable {
        // The hook's id sits in a shared int because the lambda has to exist before AddHook can
        // return the id it later removes.
        if (!recording) return;
        OpenReplayScreen(std::move(recording));
        // Leaves the captured pointer empty however the call above took its argument, so the guard
        // at the top stops a second opening.
        recording.reset();
        Engine::RemoveHook(*hook);
    });
}

int RenderReplayFrame(const AppOptions& options, std::shared_ptr<ReplayRecording> recording) {
    // A negative count, meaning none was given, picks frame 0. A recording without frames is then
    // refused below, since 0 >= 0.
    const int frame = options.frames < 0 ? 0 : options.frames;
    if (frame >= recording->frameCount()) {
        std::fprintf(stderr, "tumbledown: --frames %d: the replay has %d frames (0 to %d)\n", frame,
                     recording->frameCount(), recording->frameCount() - 1);
        return 2;
    }
    if (options.screenshot.empty()) {
        std::printf("%s\n", Describe(*recording).c_str());
        return 0;
    }
    WindowSettings ws;
    ws.width = options.width;
    ws.height = options.height;
    ws.hidden = true;
    ws.vsync = false;
    if (!Window::Open(ws) || !Renderer::UseGl()) {
        std::fprintf(stderr, "tumbledown: --screenshot: no OpenGL 3.3 window could be opened for the picture\n");
        return 1;
    }
    Renderer::Install();
    Boot(options);
    UIRenderer::Prepare();
    GameObject* canvas = OpenReplayScreen(recording, {}, false);
    if (ReplayScreen* screen = canvas->GetComponent<ReplayScreen>())
        if (ReplayPlayer* player = screen->player()) player->SeekFrame(frame);
    PixelImage picture;
    for (int i = 0; i < kSettleFrames; ++i) {
        Engine::RunFrame(kFrame);
        // Read before the swap, because the back buffer's content is undefined afterwards. Each
        // pass overwrites the picture, so the third frame is the one saved.
        picture = Renderer::ReadFrame();
        Window::Current()->Swap();
    }
    int status = 0;
    if (picture.empty() || !picture.SavePng(options.screenshot)) {
        std::fprintf(stderr, "tumbledown: could not write the screenshot %s\n", options.screenshot.c_str());
        status = 1;
    }
    Renderer::Uninstall();
    Renderer::Shutdown();
    Window::Close();
    return status;
}

} // namespace td
