#pragma once
// Stand-ins for the outside services in game tests: an advertising network whose adverts fill
// at once and close when the test says, analytics that keep every event, and links that are
// only recorded. Plus the bridge object as the menu scene holds it.
#include "engine/core/GameObject.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/BrenvoBridge.h"
#include "game/services/MobileNotification.h"
#include "game/services/PromotionManager.h"
#include "game/services/Services.h"

#include <memory>
#include <string>
#include <vector>

namespace td::test {

class ScriptedAds : public IAdsService {
public:
    struct Advert : IAdvert {
        bool rewarded = false;
        bool loaded = true;
        AdEvents events;
        ScriptedAds* owner = nullptr;
        bool IsLoaded() const override { return loaded; }
        bool LoadFailed() const override { return !loaded; }
        void Show() override { owner->shown.push_back(this); }
        std::string MediationAdapterClassName() const override { return "ScriptedAdapter"; }
    };

    bool fills = true;            ///< whether new requests fill
    int interstitialLoads = 0, rewardedLoads = 0;
    std::vector<Advert*> shown;   ///< adverts shown, oldest first (owned by the AdsManager)

    void Initialize(const std::string&, std::function<void()> done) override { done(); }
    void SetMediationConsent(bool) override {}
    std::unique_ptr<IAdvert> LoadInterstitial(const std::string&, AdEvents e) override {
        ++interstitialLoads;
        return Make(false, std::move(e));
    }
    std::unique_ptr<IAdvert> LoadRewarded(const std::string&, AdEvents e) override {
        ++rewardedLoads;
        return Make(true, std::move(e));
    }
    std::unique_ptr<IAdvert> LoadBanner(const std::string&) override { return nullptr; }

    /// Closes the advert shown last as a network would: its paid event, the reward when
    /// `earned`, then the close, all on the calling thread.
    void CloseLast(bool earned) {
        ASSERT_FALSE(shown.empty());
        AdEvents events = shown.back()->events;
        bool rewarded = shown.back()->rewarded;
        shown.pop_back();
        if (events.paid) events.paid(AdValue{2500, "EUR", AdPrecision::Precise});
        if (earned && rewarded && events.earnedReward) events.earnedReward();
        if (events.closed) events.closed();
    }

private:
    std::unique_ptr<IAdvert> Make(bool rewarded, AdEvents e) {
        auto ad = std::make_unique<Advert>();
        ad->rewarded = rewarded;
        ad->loaded = fills;
        ad->events = std::move(e);
        ad->owner = this;
        return ad;
    }
};

class KeptAnalytics : public IAnalyticsService {
public:
    struct Event {
        std::string name;
        AnalyticsParams params;
    };
    std::vector<Event> events;
    void LogEvent(const std::string& name, const AnalyticsParams& params) override { events.push_back({name, params}); }
};

class KeptLinks : public ILinkOpener {
public:
    std::vector<std::string> opened;
    bool Open(const std::string& url) override {
        if (!IsWebLink(url)) return false;
        opened.push_back(url);
        return true;
    }
};

/// The installed stand-ins, owned by Services.
struct ScriptedServices {
    ScriptedAds* ads = nullptr;
    KeptAnalytics* analytics = nullptr;
    KeptLinks* links = nullptr;
};

/// Installs the stand-ins (remote configuration stays at its defaults unless `config` is given).
inline ScriptedServices InstallScriptedServices(std::unique_ptr<IRemoteConfigService> config = nullptr) {
    ServiceSet set;
    ScriptedServices s;
    auto ads = std::make_unique<ScriptedAds>();
    auto analytics = std::make_unique<KeptAnalytics>();
    auto links = std::make_unique<KeptLinks>();
    s.ads = ads.get();
    s.analytics = analytics.get();
    s.links = links.get();
    set.ads = std::move(ads);
    set.analytics = std::move(analytics);
    set.links = std::move(links);
    set.remoteConfig = std::move(config);
    Services::Install(std::move(set));
    return s;
}

/// The bridge object as the menu scene builds it.
inline BrenvoBridge* AddBridge() {
    GameObject* ob = GameObject::Create("BrenvoBridge");
    ob->AddComponent<AdsManager>();
    ob->AddComponent<AnalyticsManager>();
    ob->AddComponent<PromotionManager>();
    ob->AddComponent<MobileNotification>();
    return ob->AddComponent<BrenvoBridge>();
}

} // namespace td::test
