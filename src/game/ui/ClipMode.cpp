/*
 * Passes one flag straight to SetActive on three objects, each looked up and null-checked by
 * itself, so a missing one does not stop the rest.
 */
#include "game/ui/ClipMode.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"

namespace td {

void ClipMode::ShowUI(bool isHide) {
    if (GameManager* gm = GameManager::Instance())
        if (GameObject* coins = gm->CoinShop.Get()) coins->SetActive(isHide);
    if (GameObject* overlay = UIGamePlayOb.Get()) overlay->SetActive(isHide);
    if (GameObject* button = MenuBtn.Get()) button->SetActive(isHide);
}

} // namespace td
