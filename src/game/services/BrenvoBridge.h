#pragma once
// BrenvoBridge: the game's one door to outside services: rewarded videos and paced
// interstitials, analytics events, remote configuration values, the store page and the
// cross-promotion badge. One bridge lives for the whole program; a second destroys itself.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/services/PromotionManager.h"

#include <functional>
#include <string>

namespace td {

class AdsManager;
class AnalyticsManager;

class BrenvoBridge : public Component {
public:
    /// The single bridge; empty before the menu scene is built.
    static inline Ref<BrenvoBridge> instance;

    /// Frames per second the game aims for.
    static constexpr int kTargetFrameRate = 60;
    /// Defaults of the stored switches: interstitials on, at least 45 s apart.
    static constexpr int kDefaultCanShowAd = 1;
    static constexpr float kDefaultTimeShowAds = 45.0f;

    /// The game's page in the app store.
    std::string url = "https://play.google.com/store/apps/details?id=games.tumbledown.stunts";
    float lastTimeShowAd = 0;  ///< game clock (s) of the last interstitial
    Ref<AdsManager> ads;
    Ref<AnalyticsManager> analytics;
    Ref<PromotionManager> promo;

    /// "CanShowAd": banners and interstitials are shown only while it is 1.
    int CanShowAd() const;
    void SetCanShowAd(int value);
    /// "TimeShowAds": least game seconds between two interstitials.
    float TimeShowAds() const;
    void SetTimeShowAds(float seconds);
    PromotionManager* Crosspromotion() const { return promo.Get(); }

    void Awake() override;
    /// Sets the target frame rate.
    void Start() override;

    /// A rewarded video; true when one is being shown. After it closes, `onCompleted` runs on
    /// the main thread if the reward was earned, else `onFailed`.
    bool ShowRewarded(std::function<void()> onCompleted, std::function<void()> onFailed);
    /// A paced interstitial; true when one is being shown.
    bool ShowInterstitial(std::function<void()> onClose = {});
    void ShowBanner();
    void HideBanner();
    void LogEvent(const std::string& eventName);
    /// The event of a built-in map started from the map screen: "Playing_Level_" and the map
    /// number in three digits (0 to 19).
    static std::string LevelEvent(int map);
    /// The remote configuration value of `cfgName` as text ("" when there is none).
    std::string GetConfig(const std::string& cfgName) const;
    /// Opens the store page.
    void RateGame();
    void SetCrosspromotionPosition(int positionID);
    void ShowPromotion();
    void HidePromotion();
    void ShareGame() {}
    bool ShowRewardedInterstitial(std::function<void()>, std::function<void()>) { return true; }

    void OnDestroy() override;
};

} // namespace td
