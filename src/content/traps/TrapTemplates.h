#pragma once
// The trap templates, one per TrapType and registered under "Traps/" + the type's name, and the
// course scene's trap-placement manager (the prefab kClickSetTrapPrefab) that lists them.
namespace td {

/// Resource path of the trap-placement manager.
inline constexpr const char* kClickSetTrapPrefab = "ClickSetTrap";
/// Folder of the trap templates: "Traps/Ramp", "Traps/Spin"...
inline constexpr const char* kTrapFolder = "Traps/";

/// Registers the sixteen trap templates and the trap-placement manager.
void RegisterTrapContent();

} // namespace td
