#pragma once
// The map editor's objects: a template per placeable trap ("EditorTraps/" + the type's name) and
// the editor's figure of each character. Each carries what the editor works with: its ObjectInfo,
// a pick box, the overlap mask (a translucent footprint) and the handles that stretch and turn it.
#include "game/core/GameTypes.h"

namespace td {

class GameObject;

/// Folder of the editor's trap templates: "EditorTraps/Cube", "EditorTraps/Saw"...
inline constexpr const char* kEditorTrapFolder = "EditorTraps/";
/// The building block the editor's Cube places: a 1 m box centred on its origin, standing still,
/// which custom maps are built from (stretched into platforms and walls). Named after the Cube,
/// as the custom maps' templates are named after their type.
inline constexpr const char* kBlockPrefab = "Blocks/Cube";

/// Registers the block and the editor's trap templates (after the trap content).
void RegisterEditorTemplates();
/// The editor's figure of `type`: the character's look, standing still, with its mask.
GameObject* BuildEditorCharacter(CharacterType type);

} // namespace td
