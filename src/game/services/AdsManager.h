#pragma once
// AdsManager: the wrapper around the advertising service. It keeps one interstitial and one
// rewarded video loaded in advance, shows them on request, turns the service's close and
// reward events (which may arrive on any thread) into flags it reads each frame on the main
// thread, loads a fresh advert after each close, and reports each shown advert's revenue as
// "paid_ad_impression".
#include "game/core/MonoSingleton.h"
#include "game/services/AdsService.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace td {

/// The flags the service's events set; shared with the event handlers so a late event from
/// another thread never touches a destroyed manager.
struct AdFlags {
    std::atomic<bool> interClosedFlag{false};     ///< the interstitial closed; not yet handled
    std::atomic<bool> rewardClosedFlag{false};    ///< the rewarded video closed; not yet handled
    std::atomic<bool> rewardCompletedFlag{false}; ///< the player earned the current video's reward
};

/// The two kinds of full-screen advert.
enum class AdKind { Interstitial, Rewarded };

class AdsManager : public MonoSingleton<AdsManager> {
public:
    std::string appId = "td-desktop-app";
    std::string bannerID;  ///< empty: no banner is ever requested
    std::string interstitialID = "td-interstitial-main";
    std::string rewardedID = "td-rewarded-main";

    std::unique_ptr<IAdvert> bannerView;
    std::unique_ptr<IAdvert> interstitial;
    std::unique_ptr<IAdvert> rewardedAd;
    std::function<void()> onInterClose;
    std::function<void()> rvCompletetd;
    std::function<void()> rvFailed;

    /// Starts the main-thread dispatcher.
    void Awake() override;
    /// Initialises the service; its completion loads the interstitial, then the rewarded video.
    void Start() override;
    /// Handles a rewarded close, then an interstitial close.
    void Update() override;

    /// Shows the interstitial if one is loaded; `onClose` runs after it closes.
    bool ShowInterstial(std::function<void()> onClose);
    /// Shows the rewarded video if one is loaded; after it closes `onCompleted` runs when the
    /// reward was earned, else `onFailed`.
    bool ShowRewarded(std::function<void()> onCompleted, std::function<void()> onFailed);
    bool IsRewardedReady() const;
    void ShowBanner();
    void HideBanner();

    void RequestInterstitial();
    void RequestRewarded();
    /// Never called by the game: there is no banner slot on its screens.
    void RequestBanner();

    /// Logs "paid_ad_impression" for an advert of `kind` (main thread).
    void ReportRevenue(AdKind kind, const AdValue& value);

    const AdFlags& flags() const { return *flags_; }

private:
    AdEvents EventsFor(AdKind kind);
    std::shared_ptr<AdFlags> flags_ = std::make_shared<AdFlags>();
};

} // namespace td
