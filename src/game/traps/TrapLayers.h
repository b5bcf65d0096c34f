#pragma once
// The physics layers the traps, shots and kits tell apart, by number (the content puts objects
// on them).
namespace td::traplayers {

/// The ragdoll's body parts.
inline constexpr int kRagdoll = 9;
/// A course surface that glass lets pass.
inline constexpr int kGlassProof = 11;
/// Ground and scenery.
inline constexpr int kScenery = 14;
/// Vehicle bodies.
inline constexpr int kVehicle = 15;

} // namespace td::traplayers
