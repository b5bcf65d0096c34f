/*
 * Keeps the number, the name and the stored-or-new state of the edited map in static members, and
 * passes requests to play, picture or open a map on to whatever handles them.
 */
#include "game/editor/EditorHandOver.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/editor/ScreenshotController.h"
#include "game/ui/UIMainMenu.h"

namespace td::editorhandover {

namespace {
constexpr int kEditorScene = 2;
}

bool OpensStoredMap() { return StandIn::isEditor; }

int MapStt() { return StandIn::sttMap; }

std::string MapName() { return StandIn::mapName; }

void SetMapName(const std::string& name) { StandIn::mapName = name; }

void PlayMap(int stt, const std::string& name) {
    // Calling an empty std::function throws, so with the slot unset this does nothing.
    if (StandIn::play) StandIn::play(stt, name);
}

void TakePicture(int width, int height, int level, float zMin, float zMax, float yMin, float yMax) {
    // A picture that cannot be taken is logged by the taker; the map is stored all the same.
    if (ScreenshotController* pictures = ScreenshotController::Instance())
        pictures->ScreenShot(width, height, level, zMin, zMax, yMin, yMax);
}

void OpenEditor(int stt, const std::string& name, bool stored) {
    // The map is recorded before the scene loads, so code that starts with the editor scene can
    // already read it. Without a menu the record still changes, but no scene opens.
    StandIn::sttMap = stt;
    StandIn::mapName = name;
    StandIn::isEditor = stored;
    UIMainMenu* menu = UIMainMenu::Instance();
    if (!menu) return;
    menu->LoadLevel(kEditorScene);
    if (Image* picture = menu->bg.Get()) picture->gameObject()->SetActive(false);
    menu->ShowSelectMap(false);
    GameManager::gameState = GameState::Editor;
}

} // namespace td::editorhandover
