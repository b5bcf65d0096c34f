/*
 * Steps through the marker objects, storing the chosen one's position and moving the arrow there.
 */
#include "game/character/PlayerSelectPosToPush.h"

#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"

namespace td {

void PlayerSelectPosToPush::OnEnable() { UpdateArrowState(true); }

void PlayerSelectPosToPush::SelectPosToPush() {
    if (AudioManager* a = AudioManager::Instance()) a->UiButtonSound();
    if (positions.empty()) return;
    if (posNum < 0 || posNum >= int(positions.size())) posNum = 0;
    // A position copy, so it does not follow the body afterwards; an empty marker keeps the
    // previous point.
    if (GameObject* marker = positions[size_t(posNum)].Get()) newPos = marker->transform().position();
    if (GameObject* a = arrow.Get()) {
        Vec3 p = a->transform().position();
        // The arrow keeps its own depth and follows only x and y.
        a->transform().SetPosition(Vec3(newPos.x, newPos.y, p.z));
    }
    // With three markers the index runs 0, 1, 2, 0.
    posNum = posNum + 1 >= int(positions.size()) ? 0 : posNum + 1;
}

Vec3 PlayerSelectPosToPush::getPos() {
    UpdateArrowState(false);
    return newPos;
}

void PlayerSelectPosToPush::UpdateArrowState(bool isActive) {
    if (GameObject* a = arrow.Get()) a->SetActive(isActive);
}

} // namespace td
