/*
 * Routes the game's calls to the ads, analytics and promotion components, and keeps two advert
 * settings in PlayerPrefs. Awake settles which bridge is the single instance and fills its empty
 * references from its own game object. Later calls check each reference: a missing component means
 * false or no action, while events and configuration go straight to the service instead.
 */
#include "game/services/BrenvoBridge.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/Services.h"

#include <cmath>

namespace td {

int BrenvoBridge::CanShowAd() const { return PlayerPrefs::GetInt("CanShowAd", kDefaultCanShowAd); }

void BrenvoBridge::SetCanShowAd(int value) { PlayerPrefs::SetInt("CanShowAd", value); }

float BrenvoBridge::TimeShowAds() const {
    float seconds = PlayerPrefs::GetFloat("TimeShowAds", kDefaultTimeShowAds);
    // A stored NaN must not reach ShowInterstitial: comparing with it is false, so every advert
    // would pass the spacing test.
    return std::isfinite(seconds) && seconds >= 0 ? seconds : kDefaultTimeShowAds;
}

void BrenvoBridge::SetTimeShowAds(float seconds) {
    TD_ASSERT(std::isfinite(seconds) && seconds >= 0 && "interstitial spacing is a finite number of seconds");
    PlayerPrefs::SetFloat("TimeShowAds", seconds);
}

void BrenvoBridge::Awake() {
    if (instance && instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    gameObject()->DontDestroyOnLoad();
    if (!ads) ads = gameObject()->GetComponent<AdsManager>();
    if (!analytics) analytics = gameObject()->GetComponent<AnalyticsManager>();
    if (!promo) promo = gameObject()->GetComponent<PromotionManager>();
}

void BrenvoBridge::Start() { Time::SetTargetFrameRate(kTargetFrameRate); }

void BrenvoBridge::OnDestroy() {
    // A duplicate destroyed by Awake also ends here; the check keeps it from clearing the
    // surviving bridge's reference.
    if (instance.Get() == this) instance = nullptr;
}

bool BrenvoBridge::ShowRewarded(std::function<void()> onCompleted, std::function<void()> onFailed) {
    AdsManager* manager = ads.Get();
    return manager && manager->ShowRewarded(std::move(onCompleted), std::move(onFailed));
}

bool BrenvoBridge::ShowInterstitial(std::function<void()> onClose) {
    if (CanShowAd() != 1) return false;
    const float now = Time::time();
    // lastTimeShowAd starts at 0, so the first interstitial waits as well: with a spacing of 45, a
    // clock of 30 is refused and 45 passes.
    if (now - lastTimeShowAd < TimeShowAds()) return false;
    AdsManager* manager = ads.Get();
    if (!manager || !manager->ShowInterstial(std::move(onClose))) return false;
    // Stamped only after the manager accepted, so a refused advert does not restart the wait.
    lastTimeShowAd = now;
    return true;
}

void BrenvoBridge::ShowBanner() {
    if (CanShowAd() != 1) return;
    if (AdsManager* manager = ads.Get()) manager->ShowBanner();
}

void BrenvoBridge::HideBanner() {
    // Not tied to CanShowAd, so a banner can still be hidden after the switch is turned off.
    if (AdsManager* manager = ads.Get()) manager->HideBanner();
}

void BrenvoBridge::LogEvent(const std::string& eventName) {
    if (AnalyticsManager* a = analytics.Get()) a->LogEvent(eventName);
    else Services::Analytics().LogEvent(eventName, {});
}

std::string BrenvoBridge::LevelEvent(int map) {
    TD_ASSERT(map >= 0 && map < 1000 && "a built-in map number");
    std::string digits = std::to_string(map);
    // Map 7 gives "007". The map must stay below 1000: with four digits the unsigned subtraction
    // would wrap to a huge count.
    return "Playing_Level_" + std::string(3 - digits.size(), '0') + digits;
}

std::string BrenvoBridge::GetConfig(const std::string& cfgName) const {
    if (const AnalyticsManager* a = analytics.Get()) return a->GetConfig(cfgName);
    return Services::RemoteConfig().GetValue(cfgName).value_or("");
}

void BrenvoBridge::RateGame() { Services::Links().Open(url); }

void BrenvoBridge::SetCrosspromotionPosition(int positionID) {
    // Checked before the cast, with BottomRight taken as the highest position; other numbers leave
    // the badge where it is.
    if (positionID < 0 || positionID > int(CrossPromotionPosition::BottomRight)) return;
    if (PromotionManager* p = promo.Get()) p->SetPosition(CrossPromotionPosition(positionID));
}

void BrenvoBridge::ShowPromotion() {
    if (PromotionManager* p = promo.Get()) p->SetVisible(true);
}

void BrenvoBridge::HidePromotion() {
    if (PromotionManager* p = promo.Get()) p->SetVisible(false);
}

} // namespace td
