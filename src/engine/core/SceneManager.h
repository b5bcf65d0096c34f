#pragma once
// SceneManager: scenes built by registered functions, loaded and unloaded additively by index.
// [X] a load runs over several frames with a progress value 0..1 (0.9 until the build is done,
//     1 once its objects are awake), like a streamed load
// [X] unload destroys the scene's roots at the end of a frame; scene 0 is never unloaded
// [X] the most recently loaded scene becomes the active one (new root objects go there); when
//     it is unloaded the highest remaining loaded scene takes over
#include <functional>
#include <memory>
#include <string>

namespace td {

/// A load or unload in progress.
struct SceneOperation {
    float progress = 0;
    bool isDone = false;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    /// Registers the function that builds scene `index`.
    static void Register(int index, std::string name, Builder build);
    /// Loads scene `index` now (in this frame), on top of what is loaded.
    static void LoadScene(int index);
    /// Starts an additive load that finishes over the next frames.
    static std::shared_ptr<SceneOperation> LoadSceneAsync(int index);
    /// Starts unloading scene `index`; null (nothing happens) for scene 0 or a scene not loaded.
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(int index);
    static bool IsSceneLoaded(int index);
    static int sceneCount();
    static int activeScene();
    static void SetActiveScene(int index);
    static std::string SceneName(int index);

    /// Advances loads and unloads in progress (the frame loop's end-of-frame step).
    static void Step();
    /// Forgets loaded scenes and pending operations (tests). Registrations stay.
    static void Reset();
};

} // namespace td
