#include "game/services/PlatformServices.h"

#include "engine/io/DataFolder.h"
#include "game/services/FileRemoteConfig.h"
#include "game/services/JsonLinesAnalytics.h"
#include "game/services/LocalAdsService.h"
#include "game/services/XdgLinkOpener.h"

namespace td {

ServiceSet MakePlatformServices(bool headless) {
    ServiceSet set;
    set.ads = std::make_unique<LocalAdsService>(LocalAdsService::FillFromEnvironment());
    set.analytics = std::make_unique<JsonLinesAnalytics>(DataFolder::File(JsonLinesAnalytics::kFileName));
    set.remoteConfig = std::make_unique<FileRemoteConfig>(DataFolder::File(FileRemoteConfig::kFileName));
    // Headless runs leave the slot empty: its stand-in logs links and never launches anything.
    if (!headless) set.links = std::make_unique<XdgLinkOpener>();
    return set;
}

} // namespace td
