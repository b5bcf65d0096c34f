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
#include "game/services/MainThreadDispatcher.h"
#include "game/services/PlatformServices.h"
#include "game/replay/ReplayRecorder.h"

#include <ctime>

namespace td {

void Boot(const AppOptions& options) {
    if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
    // The preferences are those of this data folder, not of one booted before in this process.
    PlayerPrefs::Reload();
    Random::InitState(options.hasSeed ? options.seed : uint32_t(std::time(nullptr)));
    Time::SetTargetFrameRate(60);

    Physics::Install();
    const bool sound = Audio::Init(options.headless);

    // Content: what an engine editor would author, registered under its resource paths.
    // The clips are registered with their lengths only; with an output device they are made
    // in the background (menu music first), so the first frame never waits for them. Without
    // one nothing is ever heard, so nothing is made.
    RegisterSoundClips();
    if (sound) StartSoundClipBaking();
    RegisterCharacterContent();
    RegisterCourses();
    RegisterScreens();
    RegisterScenes();
    // Adverts, analytics, remote configuration and links: the platform's providers.
    Services::Install(MakePlatformServices(options.headless));

    SceneManager::LoadScene(0);
}

void Shutdown() {
    StopSoundClipBaking();
    Engine::NotifyQuit();
    PlayerPrefs::Save();
    // The last run's replay file is still being written after a quick quit.
    ReplayRecorder::WaitForSave();
    Engine::Reset();
    // Joins the providers' worker threads; nothing queued for the main thread runs any more.
    Services::Install({});
    MainThreadDispatcher::Clear();
    Audio::Shutdown();
    Renderer::Shutdown();
}

} // namespace td

