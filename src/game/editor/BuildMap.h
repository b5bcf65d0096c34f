#pragma once
// BuildMap: the menu scene's custom-map builder. It starts a new map and opens a stored one in
// the editor scene, starts playing a map in the course scene (always as map number 20), builds
// the map's traps and character there, gives the rig the character's start position, and
// remembers which custom map is current.
#include "engine/core/MathTypes.h"
#include "game/core/MonoSingleton.h"
#include "game/save/MapEditor.h"

#include <string>
#include <vector>

namespace td {

class GameObject;
class InputField;

class BuildMap : public MonoSingleton<BuildMap> {
public:
    /// The map number every custom map is played under.
    static constexpr int numMapEditor = 20;
    /// Seconds in the editor between two editor-time analytics events.
    static constexpr float kEditorTimeEventSeconds = 30.0f;
    /// The editor's skies are numbered 0 to kEditorSkies - 1.
    static constexpr int kEditorSkies = 6;

    /// True when the editor opens a stored map (and loads it), false for a new map.
    static inline bool isEditor = false;

    int sttMap = 0;        ///< serial number of the custom map being edited or played
    std::string mapName;   ///< its name (may be empty)
    int bestScore = 0;     ///< its best score as last raised by a run
    Ref<InputField> inputName;  ///< the name field of the new-map panel (content)
    Ref<GameObject> mapList;    ///< the custom-map list, hidden when the editor or a run opens (content)
    float timeInGame = 0;  ///< seconds in the editor since the last editor-time event

    /// Starts a new map under a serial number no stored map has, named from `inputName`, and
    /// opens the editor on it, empty.
    void CreateMap();
    /// Opens stored map `stt` in the editor.
    void EditorBtn(int stt, const std::string& nameMap);
    /// Plays map `stt` in the course scene. False (logged, nothing changed) for a stored map
    /// that has no usable character.
    bool PlayEditorBtn(int stt, const std::string& nameMap);
    /// A random editor sky.
    static void setSkybox();
    /// Builds the current map's traps and character in the course scene.
    void LoadMap();
    /// The stored character's position (zero without one); the character becomes the rig's
    /// selected type.
    Vec3 GetCharacterPos();

    void LateUpdate() override;

    /// A serial number for a new map that no map of `maps` has: their count when it is free,
    /// else one above the highest (so a removed map's number is not handed out again).
    static int NewSerial(const std::vector<MapEditor>& maps);

private:
    /// Loads the editor scene over the menu.
    void OpenEditorScene();
    void HideMenuForScene();
};

} // namespace td
