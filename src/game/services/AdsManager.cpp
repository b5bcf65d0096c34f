/*
 * Loads full-screen adverts ahead of time, shows them, and hands their outcome back to the caller
 * on the main thread. Showing stores the caller's callbacks; the service's events only set shared
 * atomic flags, and Update later turns a close flag into one callback and a new load.
 * Initialisation and revenue events take another path, queued through MainThreadDispatcher,
 * because they touch the manager itself.
 */
#include "game/services/AdsManager.h"

#include "engine/core/GameObject.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/MainThreadDispatcher.h"
#include "game/services/Services.h"

#include <utility>

namespace td {

namespace {
void Run(const std::function<void()>& fn) {
    if (fn) fn();
}
} // namespace

void AdsManager::Awake() {
    MonoSingleton::Awake();
    // Added here, ahead of Start, because the handlers made from there on queue their work through
    // it.
    if (!gameObject()->GetComponent<MainThreadDispatcher>()) gameObject()->AddComponent<MainThreadDispatcher>();
}

void AdsManager::Start() {
    IAdsService& service = Services::Ads();
    // The completion may come from the network's own thread: the loads go to the main thread.
    service.Initialize(appId, [] {
        MainThreadDispatcher::Enqueue([] {
            // Looked up when the queued work runs rather than captured, since the manager may be
            // gone by then.
            if (AdsManager* ads = AdsManager::Instance()) {
                ads->RequestInterstitial();
                ads->RequestRewarded();
            }
        });
    });
    service.SetMediationConsent(true);
}

void AdsManager::Update() {
    AdFlags& f = *flags_;
    if (f.rewardClosedFlag.exchange(false)) {
        // exchange, so a close is handled once even if the flag is set again meanwhile. The
        // callbacks are taken out first: the reward code may ask for the next video.
        const bool earned = f.rewardCompletedFlag.exchange(false);
        // Both are taken although one will run, so the unused callback cannot linger into a later
        // video.
        std::function<void()> completed = std::exchange(rvCompletetd, nullptr);
        std::function<void()> failed = std::exchange(rvFailed, nullptr);
        Run(earned ? completed : failed);
        // Comes after the callback; assigning the new advert releases the one that just closed.
        RequestRewarded();
    }
    if (f.interClosedFlag.exchange(false)) {
        std::function<void()> closed = std::exchange(onInterClose, nullptr);
        Run(closed);
        RequestInterstitial();
    }
}

AdEvents AdsManager::EventsFor(AdKind kind) {
    // The handlers copy this shared pointer, not `this`, so the flags live as long as any handler
    // does.
    std::shared_ptr<AdFlags> f = flags_;
    AdEvents events;
    if (kind == AdKind::Interstitial) {
        events.closed = [f] { f->interClosedFlag = true; };
    } else {
        events.closed = [f] { f->rewardClosedFlag = true; };
        events.earnedReward = [f] { f->rewardCompletedFlag = true; };
    }
    // Only queued here: the report reads the advert and logs on the main thread.
    events.paid = [kind](const AdValue& value) {
        MainThreadDispatcher::Enqueue([kind, value] {
            if (AdsManager* ads = AdsManager::Instance()) ads->ReportRevenue(kind, value);
        });
    };
    return events;
}

void AdsManager::RequestInterstitial() {
    interstitial = Services::Ads().LoadInterstitial(interstitialID, EventsFor(AdKind::Interstitial));
}

void AdsManager::RequestRewarded() {
    rewardedAd = Services::Ads().LoadRewarded(rewardedID, EventsFor(AdKind::Rewarded));
}

void AdsManager::RequestBanner() {
    if (bannerID.empty()) return;
    bannerView = Services::Ads().LoadBanner(bannerID);
}

bool AdsManager::ShowInterstial(std::function<void()> onClose) {
    // Clears a close left over from an earlier advert, which would otherwise run the new callback
    // on the next Update.
    flags_->interClosedFlag = false;
    onInterClose = std::move(onClose);
    if (!interstitial || !interstitial->IsLoaded()) {
        // A request that came back empty is asked again, so a later showing can succeed.
        if (!interstitial || interstitial->LoadFailed()) RequestInterstitial();
        return false;
    }
    interstitial->Show();
    return true;
}

bool AdsManager::ShowRewarded(std::function<void()> onCompleted, std::function<void()> onFailed) {
    flags_->rewardClosedFlag = false;
    // A reward flag left set would make this video count as earned even if it were closed early.
    flags_->rewardCompletedFlag = false;
    rvCompletetd = std::move(onCompleted);
    rvFailed = std::move(onFailed);
    if (!rewardedAd || !rewardedAd->IsLoaded()) {
        if (!rewardedAd || rewardedAd->LoadFailed()) RequestRewarded();
        // Neither callback has been run at this point; the caller learns from false that no video
        // was shown.
        return false;
    }
    rewardedAd->Show();
    return true;
}

bool AdsManager::IsRewardedReady() const { return rewardedAd && rewardedAd->IsLoaded(); }

void AdsManager::ShowBanner() {
    if (bannerView && bannerView->IsLoaded()) bannerView->Show();
}

void AdsManager::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void AdsManager::ReportRevenue(AdKind kind, const AdValue& value) {
    const bool inter = kind == AdKind::Interstitial;
    // May be null, in which case the network is logged as an empty string and the other values are
    // still sent.
    const IAdvert* advert = inter ? interstitial.get() : rewardedAd.get();
    AnalyticsParams params = {
        {"valuemicros", value.valueMicros},
        {"currency", value.currencyCode},
        {"precision", std::string(AdPrecisionName(value.precision))},
        {"adunitid", inter ? interstitialID : rewardedID},
        {"network", advert ? advert->MediationAdapterClassName() : std::string()},
    };
    // Without an AnalyticsManager instance the event goes straight to the service, so the revenue
    // is still logged.
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent("paid_ad_impression", params);
    else Services::Analytics().LogEvent("paid_ad_impression", params);
}

} // namespace td
