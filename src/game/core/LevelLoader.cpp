/*
 * Runs scene loads and unloads as routines that check the operation once a frame and drive the
 * loading panel meanwhile. LoadLevel requests the unload of the old scene and starts the new load
 * without waiting for it to finish.
 */
#include "game/core/LevelLoader.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Slider.h"
#include "game/core/GameManager.h"
#include "game/ui/UIMainMenu.h"

#include <algorithm>

namespace td {

void LevelLoader::LoadLevel(int sceneIndex) {
    // More than one scene means something is loaded besides the menu. gameState picks which index
    // to unload, so it must still suit the scene being left.
    if (SceneManager::sceneCount() > 1)
        SceneManager::UnloadSceneAsync(GameManager::gameState == GameState::Editor ? 2 : 1);
    StartRoutine(LoadAsynchronously(sceneIndex));
}

void LevelLoader::UnLoadLevel(int sceneIndex) { StartRoutine(UnLoadAsynchronously(sceneIndex)); }

std::string LevelLoader::MordifyNumber(int input) {
    std::string padding = input <= 9 ? "00" : input <= 99 ? "0" : "";
    return padding + std::to_string(input);
}

Routine LevelLoader::LoadAsynchronously(int sceneIndex) {
    auto op = SceneManager::LoadSceneAsync(sceneIndex);
    ShowLoadingScreen(true);
    while (!op->isDone) {
        // A load reports 0.9 once its data is in; the bar shows that as full.
        SetSlider(std::clamp(op->progress / 0.9f, 0.0f, 1.0f));
        // Hands control back until the next frame; without it the loop would hold up the game.
        co_await NextFrame();
    }
    if (UIMainMenu* menu = UIMainMenu::Instance())
        if (GameObject* camera = menu->MenuCamera.Get()) camera->SetActive(false);
    // The panel stays up 0.1 s longer, after the menu camera is off.
    co_await Wait(0.1f);
    ShowLoadingScreen(false);
}

Routine LevelLoader::UnLoadAsynchronously(int sceneIndex) {
    auto op = SceneManager::UnloadSceneAsync(sceneIndex);
    ShowLoadingScreen(true);
    // Nothing to unload (scene 0, or a scene not loaded): there is nothing to wait for.
    while (op && !op->isDone) {
        // The panel hides early, once raw progress reaches about 0.81 (0.81 / 0.9 = 0.9).
        if (std::clamp(op->progress / 0.9f, 0.0f, 1.0f) >= 0.9f) ShowLoadingScreen(false);
        co_await NextFrame();
    }
    // Covers the case where the loop never ran.
    ShowLoadingScreen(false);
}

void LevelLoader::SetSlider(float value) {
    if (Slider* bar = slider.Get()) bar->SetValue(value);
}

void LevelLoader::ShowLoadingScreen(bool show) {
    if (GameObject* screen = loadingScreen.Get()) screen->SetActive(show);
}

} // namespace td
