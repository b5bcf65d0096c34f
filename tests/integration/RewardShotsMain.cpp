// td_reward_shots: pictures of the menu's reward panels and the tutorial's hand, as a player
// sees them, written to OUTDIR:
//   calendar.png  the login calendar of a new player (pass 1, day 1), or with --at PASS:DAY
//                 calendar_<pass>_<day>.png, the calendar in pass PASS with DAY due
//   gift.png      the gift once its countdown has run out
//   hand_map0.png the first course with the hand at the launch button
//   hand_map2_start.png  the third course: the hand at PROPS, the other buttons dimmed
//   hand_map2.png the third course after PROPS, with the trap line
//   td_reward_shots OUTDIR [--size WxH] [--at PASS:DAY]
#include "ShotWindow.h"

#include "app/Boot.h"
#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/LevelLoader.h"
#include "game/progress/MissionMapController.h"
#include "game/run/UIGamePlay.h"
#include "game/ui/UIMainMenu.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Frames(int n) {
    for (int i = 0; i < n; ++i) td::Engine::RunFrame(kFrame);
}

bool Loading() {
    td::LevelLoader* loader = td::LevelLoader::Instance();
    td::GameObject* screen = loader ? loader->loadingScreen.Get() : nullptr;
    return screen && screen->activeSelf();
}

// Starts built-in map `map` from the menu and waits until its screen is up.
void PlayMap(int map) {
    td::UIMainMenu* menu = td::UIMainMenu::Instance();
    menu->bg->gameObject()->SetActive(false);
    menu->ShowSelectMap(false);
    menu->PlayBtn(map);
    for (int i = 0; i < 900 && (Loading() || !td::UIGamePlay::Instance()); ++i) Frames(1);
    Frames(30);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: td_reward_shots OUTDIR [--size WxH] [--at PASS:DAY]\n");
        return 2;
    }
    const std::string outDir = argv[1];
    std::vector<std::string> args;
    int pass = 0, day = 0;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--at" && i + 1 < argc && std::sscanf(argv[i + 1], "%d:%d", &pass, &day) == 2) {
            ++i;
        } else {
            args.push_back(a);
        }
    }
    td::ParseResult parsed = td::ParseCommandLine(args);
    if (parsed.outcome != td::ParseOutcome::Run) {
        std::fprintf(stderr, "td_reward_shots: %s\n", parsed.error.c_str());
        return 2;
    }
    td::AppOptions options = parsed.options;
    td::ScratchDataFolder scratch;
    if (!td::test::OpenShotWindow(options, "td_reward_shots", scratch)) return 3;
    int written = 0;
    auto shoot = [&](const std::string& name) {
        td::Renderer::RenderFrame();
        td::Window* window = td::Window::Current();
        td::UIRenderer::Draw(window->drawableWidth(), window->drawableHeight());
        if (td::Renderer::ReadFrame().SavePng(outDir + "/" + name + ".png")) ++written;
        window->Swap();
    };
    // A first start opens the calendar; its rows are built when it first shows, so the pass
    // and the day are set before the first frame.
    td::Boot(options);
    if (pass > 0) td::PlayerPrefs::SetInt("CountDayLogin", pass);
    if (day > 0) td::GameManager::Instance()->playerData.DailyLogin = day;
    Frames(60);
    shoot(pass > 0 ? "calendar_" + std::to_string(pass) + "_" + std::to_string(day) : std::string("calendar"));

    td::UIMainMenu* menu = td::UIMainMenu::Instance();
    menu->UIDailyLogin->SetActive(false);
    menu->timeCountdown = 0;
    Frames(1);
    menu->GiftBtn();
    Frames(60);
    shoot("gift");
    menu->UIGift->SetActive(false);

    PlayMap(0);
    shoot("hand_map0");
    td::UIGamePlay::Instance()->MenuBtn();
    Frames(30);
    PlayMap(2);
    shoot("hand_map2_start");
    if (td::UIGamePlay* ui = td::UIGamePlay::Instance())
        if (td::Button* props = ui->propsBtn->GetComponent<td::Button>()) props->onClick();
    Frames(45);
    shoot("hand_map2");

    td::Shutdown();
    td::Renderer::Shutdown();
    td::Window::Close();
    return written >= 4 ? 0 : 1;
}
