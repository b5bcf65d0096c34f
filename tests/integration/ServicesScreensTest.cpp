// The coin shop, the settings and the local advert card as the game builds them: a click on
// the free-coins entry plays the card, its close pays the coins through the main thread, and
// the revenue lands in the analytics file.
#include "BootedGame.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/services/AdCard.h"
#include "game/services/AdsManager.h"
#include "game/services/JsonLinesAnalytics.h"
#include "game/services/LocalAdsService.h"
#include "game/services/Services.h"
#include "game/ui/UISetting.h"

#include <fstream>

namespace td::test {
namespace {

// Each test begins with Network(), so the adverts requested at boot have settled before a test
// changes the fill or clicks anything. After that, a test drives the real buttons and checks the
// outcome on screen and in the player's data.
class ServicesScreensTest : public BootedGameTest {
protected:
    /// The local network, its first adverts loaded.
    LocalAdsService& Network() {
        auto* local = dynamic_cast<LocalAdsService*>(&Services::Ads());
        EXPECT_NE(local, nullptr) << "the desktop's adverts";
        // One wait is not enough: the frame between the two lets the main thread act on finished
        // work, which may start more, and the second wait covers that.
        local->WaitIdle();
        Frames(1);
        local->WaitIdle();
        return *local;
    }
};

TEST_F(ServicesScreensTest, AWatchedFreeCoinsVideoPaysOnceAndIsLogged) {
    LocalAdsService& network = Network();
    GameManager* gm = GameManager::Instance();
    // Kept so that the check is on the exact gain: with 200 coins before, only 5200 passes, and a
    // reward paid twice would fail.
    const int before = gm->playerData.coin;
    gm->OpenUIShop();
    Frames(30);
    GameObject* shop = gm->UIShop.Get();
    ASSERT_TRUE(shop && shop->activeInHierarchy());
    Click(Find(shop, "Content/ItemTemplateAds"));
    Frames(1);
    EXPECT_FALSE(shop->activeSelf()) << "the shop closes at the tap";
    AdCard* card = FindObjectOfType<AdCard>();
    ASSERT_NE(card, nullptr) << "the video plays as an in-game card";
    EXPECT_FALSE(card->closeBtn->activeSelf());
    // Frames for the card's whole length at 60 a second, plus 5 to spare; a 10-second card would
    // get 605. The close button must still be hidden before this and shown after it.
    Frames(int(LocalAdsService::kRewardedSeconds * 60) + 5);
    ASSERT_TRUE(card->closeBtn->activeSelf());
    Click(card->closeBtn.Get());
    // The order matters: the network finishes its work on the close first, then the frames let the
    // main thread pay the coins and remove the card.
    network.WaitIdle();
    Frames(2);
    EXPECT_EQ(FindObjectOfType<AdCard>(), nullptr);
    EXPECT_EQ(gm->playerData.coin, before + 5000);
    EXPECT_EQ(gm->playerData.AchievementInfo.NumberOfWatchVideo, 1);

    std::ifstream log(DataFolder::File(JsonLinesAnalytics::kFileName));
    std::string line, all;
    while (std::getline(log, line)) all += line + "\n";
    EXPECT_NE(all.find("\"event\":\"paid_ad_impression\""), std::string::npos) << all;
    EXPECT_NE(all.find("\"adunitid\":\"td-rewarded-main\""), std::string::npos) << all;
}

TEST_F(ServicesScreensTest, WithNoFillTheShopClosesAndNothingPlays) {
    LocalAdsService& network = Network();
    // The first adverts have already loaded with the earlier fill, so a new request has to be made
    // and waited for before the click can meet the no-fill answer.
    network.SetFill(AdFill::NoFill);
    AdsManager::Instance()->RequestRewarded();
    network.WaitIdle();
    GameManager* gm = GameManager::Instance();
    const int before = gm->playerData.coin;
    gm->OpenUIShop();
    Frames(30);
    Click(Find(gm->UIShop.Get(), "Content/ItemTemplateAds"));
    Frames(10);
    EXPECT_FALSE(gm->UIShop->activeSelf());
    EXPECT_EQ(FindObjectOfType<AdCard>(), nullptr);
    EXPECT_EQ(gm->playerData.coin, before);
}

TEST_F(ServicesScreensTest, TheSettingsSwitchesShowTheirStateAndFlipOnAClick) {
    UIMainMenu* menu = UIMainMenu::Instance();
    Click(Find(menu->Buttons.Get(), "SettingBtn"));
    Frames(30);
    auto* setting = FindObjectOfType<UISetting>();
    ASSERT_NE(setting, nullptr);
    // Reads the sprite at the moment of the call, so the same helper serves before and after a
    // click.
    auto shown = [](const Ref<GameObject>& b) { return b->GetComponent<Image>()->sprite; };
    EXPECT_EQ(shown(setting->slowmotionObBtn), setting->slowmotionOff) << "a new player's slow motion is off";
    EXPECT_EQ(shown(setting->soundObBtn), setting->soundOn);
    Click(setting->slowmotionObBtn.Get());
    EXPECT_TRUE(UIMainMenu::isSlowmotion);
    EXPECT_EQ(shown(setting->slowmotionObBtn), setting->slowmotionOn);
    EXPECT_EQ(menu->slowMotionTxt->text(), "SLOW-MO ON") << "the menu's switch says the same";
    Click(setting->soundObBtn.Get());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("sound", -1), 0);
    EXPECT_EQ(shown(setting->soundObBtn), setting->soundOff);
}

} // namespace
} // namespace td::test
