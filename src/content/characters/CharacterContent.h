#pragma once
// The character content: the nine character templates (prefabs named after their type,
// "Stickman" ... "Ironman"), the course's character controller with every template
// ("CharacterController"), the effect pool with its four effects ("ObjectPool"), the bone
// material "Materials/ChacracterColor" and the layer names "Ground" (14) and "Vehicle" (15)
// when nobody named them first.
#include "content/characters/CharacterDefs.h"
#include "game/core/GameTypes.h"

namespace td {

class GameObject;

/// Registers everything above; call once at start-up (again after Resources::Clear).
/// False, with the reason logged, when a tuning table is bad: nothing is registered then.
bool RegisterCharacterContent();

/// Builds one character from the tables (the prefab factory of its template).
GameObject* BuildCharacter(CharacterType type, const RagdollDef& ragdoll, const CharacterDef& look);

/// The skeleton alone: part objects with bodies, colliders, joints and body parts under
/// `root`, no visuals. Returns the root part ("mixamorig:Hips").
GameObject* BuildSkeleton(GameObject& root, const RagdollDef& ragdoll, const CharacterBuild& build);

/// Adds the meshes of a character to a built skeleton: each part's visual object (its
/// DollPart's BodyPart), the face and the character's accessories.
void DressSkeleton(GameObject& hips, const RagdollDef& ragdoll, const CharacterDef& look);

/// Effect prefabs of the pool: "Effects/BloodFx", "Effects/BuiFx", "Effects/OcFx", "Effects/BoomFx".
void RegisterCharacterEffects();

} // namespace td
