/*
 * Carries a custom map from the menu into the editor or course scene and builds it there.
 * CreateMap, EditorBtn and PlayEditorBtn record the current map in sttMap and mapName and load a
 * scene; LoadMap and GetCharacterPos look the map up again by sttMap in the player's data, so the
 * number has to be set before they run. GameManager::gameState is the shared switch between
 * editing and playing, and LateUpdate counts time only while it is Editor.
 */
#include "game/editor/BuildMap.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/character/CharacterController.h"
#include "game/character/ObjectPool.h"
#include "game/core/GameManager.h"
#include "game/editor/MapObjectCheck.h"
#include "game/traps/ClickSetTrap.h"
#include "game/traps/TurnItem.h"
#include "game/ui/UIMainMenu.h"

#include <algorithm>
#include <climits>

namespace td {

namespace {

constexpr int kCourseScene = 1;
constexpr int kEditorScene = 2;

PlayerData* Player() {
    GameManager* gm = GameManager::Instance();
    return gm ? &gm->playerData : nullptr;
}

// The built traps live with the course's effects, so they go when the course scene does.
Transform* TrapParent() {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool) return nullptr;
    GameObject* parent = pool->poolParent ? pool->poolParent.Get() : pool->gameObject();
    return &parent->transform();
}

void LogEditorTime() { Log::Info("analytics", "Playing_Editor_time"); }

} // namespace

// The count is tried first, as numbering starts at 0: maps 0, 1 and 2 give 3. If that number is
// taken, the highest plus one is used: maps 1 and 2 have count 2, which is taken, so the result is
// 3.
int BuildMap::NewSerial(const std::vector<MapEditor>& maps) {
    auto taken = [&](int stt) {
        return std::any_of(maps.begin(), maps.end(), [&](const MapEditor& m) { return m.stt == stt; });
    };
    int count = int(maps.size());
    if (!taken(count)) return count;
    int highest = 0;
    for (const MapEditor& m : maps) highest = std::max(highest, m.stt);
    // Adding one to INT_MAX would overflow a signed int, so that case goes to the search: for maps
    // 2 and INT_MAX the count 2 is taken, and the search returns 0.
    if (highest < INT_MAX) return highest + 1;
    // Every number up to the top is far beyond any real list; take the lowest free one.
    int free = 0;
    while (taken(free)) ++free;
    TD_ASSERT(free >= 0 && "fewer maps than numbers: one is always free");
    return free;
}

void BuildMap::setSkybox() {
    if (GameManager* gm = GameManager::Instance()) gm->SetSkyboxEditorMode(Random::Range(0, kEditorSkies));
}

void BuildMap::HideMenuForScene() {
    if (UIMainMenu* menu = UIMainMenu::Instance())
        if (Image* bg = menu->bg.Get()) bg->gameObject()->SetActive(false);
    if (GameObject* list = mapList.Get()) list->SetActive(false);
}

void BuildMap::OpenEditorScene() {
    if (UIMainMenu* menu = UIMainMenu::Instance()) menu->LoadLevel(kEditorScene);
}

// Nothing is stored here: the number counts as taken only once the editor saves the map, so two
// new maps started without a save get the same serial. Without a name field the name is empty.
void BuildMap::CreateMap() {
    GameManager::gameState = GameState::Editor;
    PlayerData* player = Player();
    sttMap = NewSerial(player ? player->ListMapEditor : std::vector<MapEditor>{});
    InputField* field = inputName.Get();
    mapName = field ? field->text() : std::string();
    bestScore = 0;
    OpenEditorScene();
    HideMenuForScene();
}

void BuildMap::EditorBtn(int stt, const std::string& nameMap) {
    // From a custom-map run the course scene is unloaded first (the state is not Editor yet).
    OpenEditorScene();
    HideMenuForScene();
    mapName = nameMap;
    sttMap = stt;
    isEditor = true;
    setSkybox();
    GameManager::gameState = GameState::Editor;
}

bool BuildMap::PlayEditorBtn(int stt, const std::string& nameMap) {
    // A map never saved plays empty; a stored one without its character is damaged, and
    // playing it would drop a stranger at the origin.
    if (PlayerData* player = Player())
        if (const MapEditor* map = player->FindMapEditor(stt); map && FindMapCharacter(*map) < 0) {
            Log::Warn("editor", DescribeMap(*map) + ": has no usable character; it is not played");
            return false;
        }
    if (UIMainMenu* menu = UIMainMenu::Instance())
        if (Image* bg = menu->bg.Get()) bg->gameObject()->SetActive(false);
    // HideMenuForScene has already hidden the list on the way into the editor, so this serves a
    // start from elsewhere. The test has to come before gameState is changed below.
    if (GameManager::gameState != GameState::Editor)
        if (GameObject* list = mapList.Get()) list->SetActive(false);
    setSkybox();
    if (UIMainMenu* menu = UIMainMenu::Instance()) menu->LoadLevel(kCourseScene);
    // Custom maps share this one number; sttMap is what tells them apart.
    GameManager::MapNumber = numMapEditor;
    GameManager::gameState = GameState::Menu;
    mapName = nameMap;
    sttMap = stt;
    StopAllRoutines();
    if (GameManager* gm = GameManager::Instance()) gm->isPlayEditor = true;
    return true;
}

void BuildMap::LoadMap() {
    PlayerData* player = Player();
    const MapEditor* map = player ? player->FindMapEditor(sttMap) : nullptr;
    if (!map) return;  // never saved: nothing to build
    ClickSetTrap* traps = ClickSetTrap::Instance();
    if (!traps) {
        Log::Error("editor", "the course scene has no trap templates; custom map " + std::to_string(sttMap) +
                                 " is not built");
        return;
    }
    Transform* parent = TrapParent();
    // GetCharacterPos uses the same lookup, so the character built here and the start position
    // given there come from the same entry even if the map lists several.
    const int character = FindMapCharacter(*map);
    for (size_t i = 0; i < map->listObject.size(); ++i) {
        const MapEditor::ObjectPos& ob = map->listObject[i];
        std::string why;
        MapObjectKind kind = CheckMapObject(ob, why);
        if (kind == MapObjectKind::Unusable) {
            Log::Warn("editor", DescribeMapObject(*map, i) + ": " + why + "; left out");
            continue;
        }
        if (kind == MapObjectKind::Character) {
            if (int(i) != character) {
                Log::Warn("editor", DescribeMapObject(*map, i) + ": a second character; left out");
                continue;
            }
            if (CharacterController* cc = CharacterController::Instance()) cc->SetUpCurrentCharacter(ob.CharacterName);
            continue;
        }
        auto it = traps->dictTrapEditor.find(ob.trapName);
        if (it == traps->dictTrapEditor.end() || !it->second) {
            Log::Warn("editor", DescribeMapObject(*map, i) + ": no template for this trap; left out");
            continue;
        }
        GameObject* copy = Instantiate(it->second, parent);
        if (!copy) continue;
        // Switched off while place and direction are set, so the activation below happens with the
        // final values.
        copy->SetActive(false);
        copy->transform().SetPosition(ob.pos);
        copy->transform().SetEulerAngles(ob.rot);
        copy->transform().SetLocalScale(ob.scale);
        // Every turning part follows the stored direction, as it did in the editor.
        for (TurnItem* turn : copy->GetComponentsInChildren<TurnItem>(true)) turn->SetPrevert(ob.changeDirectionRotate);
        copy->SetActive(true);
    }
}

Vec3 BuildMap::GetCharacterPos() {
    PlayerData* player = Player();
    const MapEditor* map = player ? player->FindMapEditor(sttMap) : nullptr;
    int index = map ? FindMapCharacter(*map) : -1;
    if (index < 0) return Vec3(0);
    const MapEditor::ObjectPos& ob = map->listObject[size_t(index)];
    // Reading the position also selects the character's type for the rig; with no usable character
    // the return above leaves the type as it was.
    CharacterController::CharacterType = ob.CharacterName;
    return ob.pos;
}

void BuildMap::LateUpdate() {
    if (GameManager::gameState != GameState::Editor) return;
    // Time adds up only in the editor and is not cleared on leaving: 20 s in one visit and just
    // over 10 s in the next send one event.
    timeInGame += Time::deltaTime();
    if (timeInGame <= kEditorTimeEventSeconds) return;
    LogEditorTime();
    timeInGame = 0;
}

} // namespace td
