#pragma once
// EditorManager: the map editor scene's manager. It holds the templates of the placeable traps
// and the characters, creates objects from the editor's lists, picks and drags them on the plane
// x = 0 with the pointer, deletes, duplicates and reverses them, opens a stored map, stores the
// map in the player data, asks for its picture and hands over to playing it.
#include "engine/core/MathTypes.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "game/core/GameTypes.h"
#include "game/core/MonoSingleton.h"
#include "game/save/MapEditor.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace td {

class EditorManager : public MonoSingleton<EditorManager> {
public:
    /// Length of the picking ray (m).
    static constexpr float kPickRayLength = 100.0f;
    /// Game seconds before a new object shows its handles (its handles have woken by then).
    static constexpr float kShowHandlesDelay = 0.05f;
    /// Where a duplicate lands from its original: one unit up, along the course and off the plane.
    static inline const Vec3 kDuplicateStep{1.0f, 1.0f, 1.0f};
    /// Size of the map's picture (pixels).
    static constexpr int kPictureSize = 512;

    std::vector<Prefab> trapList;                ///< placeable trap templates, named after their type (content)
    std::vector<Ref<GameObject>> characterList;  ///< the scene's characters, named after their type (content)
    std::map<TrapType, Prefab> dictTrap;         ///< the 15 placeable trap types -> template
    std::map<CharacterType, Ref<GameObject>> dictCharacter;  ///< the 8 characters
    Ref<GameObject> currentObject;     ///< the selection, or none
    Ref<GameObject> currentCharacter;  ///< the map's one active character
    Ref<GameObject> spawnsParent;      ///< its direct children are the map's traps (content)
    uint32_t layerMask = 0;            ///< layers the picking ray sees (content)
    std::vector<MapEditor::ObjectPos> ListOb;  ///< the records of the last save
    int mapStt = 0;
    std::string mapName;
    int bestScore = 0;
    TrapType currentTrapType = TrapType::None;
    CharacterType currentCharacterType = CharacterType::None;
    /// From the grabbed object to the pointer's world point when it was grabbed (x = 0).
    Vec3 offset{0};
    int offsetBorder = 10;  ///< margin of the map's picture around the traps (m)
    Ref<GameObject> rotateBtn;  ///< flips the turning direction (content)
    /// The running extent of the placed traps; starts at 0, only widens.
    float borderMinZ = 0, borderMaxZ = 0, borderMinY = 0, borderMaxY = 0;

    // Editor flags, shared with the handles, the camera and the panels' pointer handler.
    static inline bool isSelectTrap = false;   ///< the pointer went onto an editor panel
    static inline bool isMoveObject = false;   ///< an object is being dragged
    static inline bool isCollideMask = false;  ///< an overlap is flagged: no save, play or picture
    static inline bool isRotateOb = false;     ///< a rotate handle is being dragged
    static inline bool isScale = false;        ///< a scale handle is being dragged

    /// The trap types the editor offers, in table order (no BrickWall).
    static const std::vector<TrapType>& EditorTrapTypes();
    /// The characters the editor offers (no Ironman).
    static const std::vector<CharacterType>& EditorCharacterTypes();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

    /// Creates a trap in the middle of the view and selects it.
    void Spawn(TrapType trapType);
    /// Makes `Type` the map's character, in the place of the one it replaces.
    void Spawn(CharacterType Type);
    /// Removes the selected trap (never the character).
    void DeleteObject();
    /// Copies the selected trap one unit up, along and off the plane, and selects the copy.
    void DuplicateObject();
    /// Reverses the selected trap's turning part.
    void ChangeDirectionRotate();
    /// Stores the map in the player data (and saves), unless an overlap is flagged.
    void SaveMap();
    /// Takes the map's picture, unless an overlap is flagged.
    void MenuBtn();
    /// Widens the borders to the placed traps.
    void GetMaxZ();
    /// Plays the map as last stored, unless an overlap is flagged.
    void PlayEditorBtn();
    void MainMenuBtn();
    /// Clears the drag, overlap, rotate and scale flags.
    void TurnOffEditorMode();
    /// Shows or hides the selection's handles, and the direction button for turning traps.
    void CheckCurrentOb(bool active);
    /// Hides the selection's handles and forgets it (the desktop's Escape).
    void DropSelection();

private:
    void LoadMap();
    void Pick();
    void Drag();
    GameObject* Select(GameObject* ob);
    void ShowRotateButton(bool show);
    Routine ShowHandlesLater();
};

} // namespace td
