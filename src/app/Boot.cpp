#include "app/Boot.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PlayerPrefs.h"

#include <ctime>

namespace td {

void Boot(const AppOptions& options) {
    if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
    Random::InitState(options.hasSeed ? options.seed : uint32_t(std::time(nullptr)));
    Time::SetTargetFrameRate(60);

    // The three scenes: menu (0, never unloaded), course (1) and editor (2).
    SceneManager::Register(0, "Menu", [] {});
    SceneManager::Register(1, "Course", [] {});
    SceneManager::Register(2, "Editor", [] {});
    SceneManager::LoadScene(0);
}

void Shutdown() {
    PlayerPrefs::Save();
    Engine::Reset();
}

} // namespace td
