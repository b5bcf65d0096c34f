#include "game/services/Services.h"

#include "engine/core/Log.h"
#include "game/services/RemoteConfigDefaults.h"

namespace td {

namespace {

// An advert that never fills.
class EmptyAdvert : public IAdvert {
public:
    bool IsLoaded() const override { return false; }
    // Reports failure from the start, so a caller that polls the advert does not wait for a load
    // that cannot finish.
    bool LoadFailed() const override { return true; }
    void Show() override {}
    std::string MediationAdapterClassName() const override { return ""; }
};

class NoAds : public IAdsService {
public:
    void Initialize(const std::string&, std::function<void()> onInitialized) override {
        // Runs before Initialize returns, so the caller must be ready for its callback by then.
        if (onInitialized) onInitialized();
    }
    void SetMediationConsent(bool) override {}
    std::unique_ptr<IAdvert> LoadInterstitial(const std::string&, AdEvents) override { return std::make_unique<EmptyAdvert>(); }
    std::unique_ptr<IAdvert> LoadRewarded(const std::string&, AdEvents) override { return std::make_unique<EmptyAdvert>(); }
    std::unique_ptr<IAdvert> LoadBanner(const std::string&) override { return nullptr; }
};

class NoAnalytics : public IAnalyticsService {
public:
    void LogEvent(const std::string&, const AnalyticsParams&) override {}
};

class DefaultConfig : public IRemoteConfigService {
public:
    void Fetch(std::function<void()> onFetched) override {
        if (onFetched) onFetched();
    }
    std::optional<std::string> GetValue(const std::string& key) const override {
        auto it = RemoteConfigDefaults().find(key);
        if (it == RemoteConfigDefaults().end()) return std::nullopt;
        return it->second;
    }
    bool IsFetched(const std::string&) const override { return false; }
};

// Headless runs and tests: the link is checked and logged, nothing is launched.
class NoLinks : public ILinkOpener {
public:
    bool Open(const std::string& url) override {
        if (!IsWebLink(url)) return false;
        Log::Info("services", "link not opened without a window: " + url);
        // True means that the link passed the check, not that anything opened.
        return true;
    }
};

ServiceSet& Installed() {
    static ServiceSet set;
    return set;
}

template <class T, class Stand>
T& OrStandIn(std::unique_ptr<T>& slot) {
    if (!slot) slot = std::make_unique<Stand>();
    return *slot;
}

} // namespace

void Services::Install(ServiceSet set) { Installed() = std::move(set); }

IAdsService& Services::Ads() { return OrStandIn<IAdsService, NoAds>(Installed().ads); }
IAnalyticsService& Services::Analytics() { return OrStandIn<IAnalyticsService, NoAnalytics>(Installed().analytics); }
IRemoteConfigService& Services::RemoteConfig() {
    return OrStandIn<IRemoteConfigService, DefaultConfig>(Installed().remoteConfig);
}
ILinkOpener& Services::Links() { return OrStandIn<ILinkOpener, NoLinks>(Installed().links); }

} // namespace td
