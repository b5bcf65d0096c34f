#include "app/Boot.h"

#include "content/characters/CharacterContent.h"
#include "content/courses/Courses.h"
#include "content/scenes/Scenes.h"
#include "content/screens/Screens.h"
#include "content/sounds/SoundClips.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"

#include <ctime>

namespace td {

void Boot(const AppOptions& options) {
    if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
    Random::InitState(options.hasSeed ? options.seed : uint32_t(std::time(nullptr)));
    Time::SetTargetFrameRate(60);

    Physics::Install();
    Audio::Init(options.headless);

    // Content: what an engine editor would author, registered under its resource paths.
    RegisterSoundClips();
    RegisterCharacterContent();
    RegisterCourses();
    RegisterScreens();
    RegisterScenes();

    SceneManager::LoadScene(0);
}

void Shutdown() {
    Engine::NotifyQuit();
    PlayerPrefs::Save();
    Engine::Reset();
    Audio::Shutdown();
    Renderer::Shutdown();
}

} // namespace td
