#pragma once
// The map editor's screens: the name bar with its rename field, the trap and character lists
// with the arrow that switches them, the tool bar (home, save, play, copy, delete, direction),
// the zoom slider and the overlap notice.
namespace td {

class CameraEditor;
class EditorManager;

/// Resource path of the lists' row template (an "Item/avatarImg" icon and a "Name" label).
inline constexpr const char* kEditorItemRowPrefab = "UI/EditorItemRow";

/// Builds the editor's screens on a canvas of their own and binds them to the editor and its
/// camera.
void BuildEditorScreens(EditorManager& editor, CameraEditor& camera);

} // namespace td
