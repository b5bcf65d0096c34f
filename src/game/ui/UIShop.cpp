/*
 * Wires the free-coins entry's click and hover once at the start, then turns a click into a
 * request for a rewarded video. The payout is handed over as a callback and reaches the coins
 * through GameManager and UIMainMenu, not through the shop.
 */
#include "game/ui/UIShop.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/Saturating.h"
#include "game/services/BrenvoBridge.h"
#include "game/ui/UIAnimTween.h"
#include "game/ui/UIMainMenu.h"

namespace td {

void UIShop::Start() {
    if (!ItemTemplateAds)
        if (GameObject* content = Content.Get())
            if (Transform* entry = content->transform().Find("ItemTemplateAds")) ItemTemplateAds = entry->gameObject();
    GameObject* entry = ItemTemplateAds.Get();
    Button* button = entry ? entry->GetComponent<Button>() : nullptr;
    if (!button) return;
    // The Ref is tested at the click, so the handler does nothing once the shop is gone.
    button->onClick = [self = Ref<UIShop>(this)] {
        if (self) self->FreeCoinsBtn();
    };
    Ref<UIAnimTween> motion(entry->GetComponent<UIAnimTween>());
    button->onPointerEnter = [motion] {
        if (motion) motion->ScaleCustom(kHoverSeconds, kHoverGrowth);
    };
    // A growth of 0 undoes the hover's 0.15 over the same half second.
    button->onPointerExit = [motion] {
        if (motion) motion->ScaleCustom(kHoverSeconds, 0);
    };
}

void UIShop::PayFreeCoins() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Counted before the coins, so SetCoin's save keeps it too.
    gm->playerData.AchievementInfo.NumberOfWatchVideo = SaturatingAdd(gm->playerData.AchievementInfo.NumberOfWatchVideo, 1);
    if (UIMainMenu* menu = UIMainMenu::Instance()) menu->SetCoin(kFreeCoins);
}

void UIShop::FreeCoinsBtn() {
    if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
    // PayFreeCoins is static because the shop is already inactive by the time a video could end.
    if (BrenvoBridge* bridge = BrenvoBridge::instance.Get()) bridge->ShowRewarded(&UIShop::PayFreeCoins, [] {});
    gameObject()->SetActive(false);
}

} // namespace td
