#pragma once
// The game's three scenes: 0 the menu (never unloaded; the managers that outlive a course),
// 1 the course, 2 the editor, loaded on top of it one at a time.
namespace td {

/// Registers the three scene builders and the prefabs they use. Call once at start-up,
/// before loading scene 0.
void RegisterScenes();

/// Resource path of the plain score-popup template (an "icon" and an "xdamage" child).
inline constexpr const char* kDamageItemPrefab = "UI/DamageItem";

} // namespace td
