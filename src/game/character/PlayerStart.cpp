/*
 * Places the character's root, then makes its bodies kinematic and enables the animator so that
 * the pose holds them.
 */
#include "game/character/PlayerStart.h"

#include "engine/core/GameObject.h"
#include "game/character/PoseAnimator.h"
#include "game/core/GameManager.h"
#include "game/editor/BuildMap.h"
#include "game/save/GamePlayInit.h"

namespace td {

void PlayerStart::Awake() {
    PlayerInit::Awake();
    // This is a copy, so later changes to the catalogue's map do not reach it.
    if (GamePlayInit* catalogue = GamePlayInit::Instance()) dictStartPos = catalogue->dictPlayerStartPos;
}

void PlayerStart::Start() {
    FindParts();
    SetPosStart();
    if (PoseAnimator* a = animator.Get()) a->applyRootMotion = false;
    SetRigibodyIsKinematic(true);
    SetActiveAnimator(true);
}

void PlayerStart::SetPosStart() { transform().SetPosition(SelectStartPos()); }

Vec3 PlayerStart::SelectStartPos() const {
    if (GameManager::gameState != GameState::Menu) return Vec3(0);
    // The editor map takes its position from the builder; with no builder present, the lookup
    // below decides, giving the origin for an unlisted map.
    if (GameManager::MapNumber == BuildMap::numMapEditor)
        if (BuildMap* builder = BuildMap::Instance()) return builder->GetCharacterPos();
    auto it = dictStartPos.find(GameManager::MapNumber);
    return it != dictStartPos.end() ? it->second : Vec3(0);
}

} // namespace td
