#pragma once
// The physics layers of the map editor's objects, by number (the editor content puts objects on
// them).
namespace td::editorlayers {

/// The overlap masks of traps.
inline constexpr int kTrapMask = 20;
/// The character's mask shares the ragdoll's layer: no trap may overlap it.
inline constexpr int kCharacterMask = 9;
/// The boxes the pointer picks objects by, and the handles.
inline constexpr int kPick = 21;

} // namespace td::editorlayers
