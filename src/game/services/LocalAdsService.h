#pragma once
// LocalAdsService: adverts that work on this machine. A "video" is an in-game card that
// counts down and can then be closed (the prefab "UI/AdCard" with an AdCard); its events come
// back on a worker thread, as a real network's do, so the main-thread hand-over is exercised.
// [X] interstitials and rewarded videos, loaded after a short network delay on a worker thread
// [X] failures as a network has them: no fill (nothing ever loads) or a video that closes
//     before its reward; chosen by TUMBLEDOWN_ADS ("fill", "nofill", "closeearly") or SetFill
// [X] a paid event for each shown advert, with a made-up value in micros of USD
// [ ] no banners
#include "game/services/AdsService.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace td {

/// How the local network answers.
enum class AdFill {
    Fill,        // every request fills; videos pay their reward once run
    NoFill,      // requests come back empty: nothing is ever shown
    CloseEarly,  // videos close themselves half-way: no reward
};

class AdCourier;

class LocalAdsService : public IAdsService {
public:
    /// Resource path of the card prefab.
    static constexpr const char* kCardPrefab = "UI/AdCard";
    /// Real seconds a rewarded video and an interstitial card run.
    static constexpr float kRewardedSeconds = 5.0f;
    static constexpr float kInterstitialSeconds = 3.0f;
    /// Class name reported as the mediation adapter of every local advert.
    static constexpr const char* kAdapterName = "LocalCardAdapter";

    explicit LocalAdsService(AdFill fill = AdFill::Fill);
    ~LocalAdsService() override;

    /// The fill named by TUMBLEDOWN_ADS; `Fill` when unset; unknown names are logged.
    static AdFill FillFromEnvironment();
    /// Parses "fill", "nofill" or "closeearly"; false for anything else.
    static bool ParseFill(std::string_view text, AdFill& fill);

    /// How the next requests and shown videos are answered.
    void SetFill(AdFill fill) { fill_->store(fill); }
    AdFill fill() const { return fill_->load(); }
    /// Waits for every load and event delivery under way (tests: makes the hand-over
    /// deterministic without timing anything).
    void WaitIdle();
    /// Seconds a load takes on the worker thread (tests set 0).
    void SetLoadDelay(float seconds) { loadDelay_ = seconds; }

    void Initialize(const std::string& appId, std::function<void()> onInitialized) override;
    void SetMediationConsent(bool) override {}
    std::unique_ptr<IAdvert> LoadInterstitial(const std::string& adUnitId, AdEvents events) override;
    std::unique_ptr<IAdvert> LoadRewarded(const std::string& adUnitId, AdEvents events) override;
    std::unique_ptr<IAdvert> LoadBanner(const std::string&) override { return nullptr; }

private:
    std::unique_ptr<IAdvert> Load(bool rewarded, AdEvents events);
    std::shared_ptr<AdCourier> courier_;
    std::shared_ptr<std::atomic<AdFill>> fill_;
    float loadDelay_ = 0.4f;
};

} // namespace td
