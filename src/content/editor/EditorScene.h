#pragma once
// The map editor's scene (scene 2): its manager with the trap templates and the characters, the
// parent of the placed traps, the side-view camera, a sun, a backdrop grid and the screens.
namespace td {

/// Builds the editor scene into the scene being loaded.
void BuildEditorScene();

} // namespace td
