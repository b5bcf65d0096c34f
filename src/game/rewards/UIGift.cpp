#include "game/rewards/UIGift.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Saturating.h"
#include "game/rewards/ClosePanel.h"
#include "game/run/RunSeams.h"
#include "game/ui/UIMainMenu.h"

#include <string>

namespace td {

namespace {

void Hide(const Ref<GameObject>& ob) {
    if (GameObject* o = ob.Get()) o->SetActive(false);
}

} // namespace

void UIGift::Start() { DrawCoin(); }

bool UIGift::Ready() {
    UIMainMenu* menu = UIMainMenu::Instance();
    return menu && menu->timeCountdown <= 0;
}

void UIGift::DrawCoin() {
    coin = Random::Range(kMinCoin, kMaxCoin);
    if (Text* label = rewardTxt.Get()) label->SetText(std::to_string(coin));
}

// Claims are refused until the countdown has run out again: a second tap while the panel
// closes, or a video that ends after a plain claim, must not pay the gift twice.
void UIGift::ClaimBtn() {
    if (!Ready()) return;
    Pay(coin);
}

void UIGift::Claimx2Btn() {
    if (!Ready()) return;
    Ref<UIGift> self(this);
    auto done = [self] {
        UIGift* gift = self.Get();
        if (!gift || !Ready()) return;
        if (GameManager* gm = GameManager::Instance()) {
            int& watched = gm->playerData.AchievementInfo.NumberOfWatchVideo;
            watched = SaturatingAdd(watched, 1);
        }
        gift->coin *= 2;
        gift->Pay(gift->coin);
    };
    // No video, a failed one or one closed early pays nothing; the gift stays on offer.
    if (RunSeams::Services_ShowRewarded) RunSeams::Services_ShowRewarded(done, [] {});
}

void UIGift::Pay(int amount) {
    UIMainMenu* menu = UIMainMenu::Instance();
    if (!menu) return;
    // The countdown restarts before the coins go in, so nothing paid here can be paid again.
    menu->timeCountdown = UIMainMenu::kGiftSeconds;
    menu->SetCoin(amount);
    DrawCoin();
    Hide(menu->NoticeGift);
    Hide(menu->FxGift);
    ClosePanel(gameObject());
}

} // namespace td
