#pragma once
// The stage every custom map is played on ("Maps/20"): the sun and a wide meadow far below the
// editor's plane, so a rider thrown off the built traps lands somewhere and comes to rest.
namespace td {

/// Registers the prefab "Maps/20".
void RegisterCustomMapStage();

} // namespace td
