#pragma once
// The shot templates the turrets fire: "Shots/Shot" (a plain shot), "Shots/Arrow",
// "Shots/Blade" (an exploding spinning blade) and "Shots/Rocket" (a homing rocket).
namespace td {

inline constexpr const char* kShotTemplate = "Shots/Shot";
inline constexpr const char* kArrowTemplate = "Shots/Arrow";
inline constexpr const char* kBladeTemplate = "Shots/Blade";
inline constexpr const char* kRocketTemplate = "Shots/Rocket";

/// Registers the four shot templates.
void RegisterShotTemplates();

} // namespace td
