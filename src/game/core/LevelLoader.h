#pragma once
// LevelLoader: loads the course or editor scene on top of the menu scene behind a loading
// screen with a progress bar, unloading the other one first.
#include "engine/core/Routine.h"
#include "game/core/MonoSingleton.h"

#include <string>

namespace td {

class Slider;

class LevelLoader : public MonoSingleton<LevelLoader> {
public:
    Ref<GameObject> loadingScreen;  ///< the loading panel
    Ref<Slider> slider;             ///< its progress bar, 0 to 1

    /// Unloads the loaded course or editor scene (the editor one while editing), then loads
    /// `sceneIndex` additively.
    void LoadLevel(int sceneIndex);
    void UnLoadLevel(int sceneIndex);
    /// `input` padded with zeros to three digits ("005", "042", "123").
    static std::string MordifyNumber(int input);

private:
    Routine LoadAsynchronously(int sceneIndex);
    Routine UnLoadAsynchronously(int sceneIndex);
    void SetSlider(float value);
    void ShowLoadingScreen(bool show);
};

} // namespace td
