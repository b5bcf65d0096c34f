#pragma once
// GameManager: the menu scene's manager of shared state. It owns the one PlayerData, the map
// being played and the game state, runs the start-up sequence (save, custom maps, daily
// counters, daily login, rating key), and keeps the sky, gravity, online time and the rating
// prompt.
#include "engine/core/MathTypes.h"
#include "engine/core/Routine.h"
#include "game/core/GameTypes.h"
#include "game/core/MonoSingleton.h"
#include "game/save/PlayerData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace td {

class Material;
class Slowmotion;

class GameManager : public MonoSingleton<GameManager> {
public:
    /// The map being played: 0 to 19 built-in, 20 while a custom map is played.
    static inline int MapNumber = 0;
    static inline td::GameState gameState = td::GameState::Menu;

    Ref<Slowmotion> slowmotion;  ///< the course's slow motion, which traps and the character use
    PlayerData playerData;
    bool isPlayEditor = false;  ///< a custom map is being played
    float timeOnline = 0;       ///< game clock (s) at the last online-time accounting
    Ref<GameObject> UIShop;     ///< the coin-shop panel
    Ref<GameObject> CoinShop;   ///< coin counter shown with the gameplay buttons
    /// The sky materials by sky index (at least 9); the renderer's nine skies unless the
    /// content sets its own before the manager wakes.
    std::vector<std::shared_ptr<Material>> skyboxMaterial;
    int TimeToRate = 0;         ///< summaries counted towards the rating prompt; not saved
    /// The built-in custom maps: a save-format file under the assets folder.
    std::string mapeditorMap = "custommaps/mapeditorMap.json";

    /// Start-up: load the save, seed custom maps, roll the day, daily login, rating key.
    void Awake() override;
    /// Starts the delayed progress check.
    void Start() override;

    void SaveGame();
    /// Sky of built-in map `num` (0 to 19); other numbers leave the sky as it is.
    void SetSkybox(int num);
    /// Sky of the editor's choice `num` (0 to 5); other numbers leave the sky as it is.
    void SetSkyboxEditorMode(int num);
    /// Global gravity becomes (0, 2·v − 9.81, 0).
    void SetGravity(float v);
    void SetTimeScale(int v);
    void OpenUIShop();
    /// Restarts the current course.
    void ResetBtn();
    /// After 1 s of game time, re-evaluates daily missions and then achievements.
    void CheckMissionAndAchievement();
    /// Adds the whole minutes played since the last call to today's online time, then saves.
    void UpdateOnlineTime();
    /// Counts a shown summary towards the rating prompt; shows it every 5th time until rated.
    void UpdateRated();
    void RateBtn();
    /// Runs the daily-login check again.
    void Initialize() { CheckDaiyLogin(); }
    /// The app is closing: account online time (which saves).
    void OnApplicationQuit() override { UpdateOnlineTime(); }

    /// Sky index of built-in map `num`, or none.
    static std::optional<int> SkyIndexForMap(int num);
    /// Sky index of editor choice `num`, or none.
    static std::optional<int> SkyIndexForEditor(int num);
    /// The gravity SetGravity(v) gives.
    static Vec3 GravityFor(float v) { return Vec3(0.0f, 2.0f * v - 9.81f, 0.0f); }
    /// The sky index last applied (-1 before any).
    int currentSky() const { return currentSky_; }

private:
    void CheckDaiyLogin();
    void CheckRating();
    void ApplySky(int index);
    Routine DelayedProgressCheck();

    int currentSky_ = -1;
};

} // namespace td
