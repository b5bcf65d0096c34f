#pragma once
// Services: the providers behind the services bridge. Boot installs the platform's set
// (PlatformServices); until then, and for whatever a set leaves out, stand-ins answer: adverts
// that never fill, analytics that drop events, remote configuration at its defaults, and
// links that are never opened.
#include "game/services/AdsService.h"
#include "game/services/AnalyticsService.h"
#include "game/services/LinkOpener.h"
#include "game/services/RemoteConfigService.h"

#include <memory>

namespace td {

/// One provider per service; an empty slot gets the stand-in.
struct ServiceSet {
    std::unique_ptr<IAdsService> ads;
    std::unique_ptr<IAnalyticsService> analytics;
    std::unique_ptr<IRemoteConfigService> remoteConfig;
    std::unique_ptr<ILinkOpener> links;
};

class Services {
public:
    /// Replaces the installed providers (main thread, while no advert is showing).
    static void Install(ServiceSet set);
    static IAdsService& Ads();
    static IAnalyticsService& Analytics();
    static IRemoteConfigService& RemoteConfig();
    static ILinkOpener& Links();
};

} // namespace td
