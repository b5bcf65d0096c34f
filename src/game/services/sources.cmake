# The services bridge: adverts, analytics, remote configuration, links, cross-promotion; the
# providers behind it and the one place that picks them.
list(APPEND TD_GAME_SOURCES
  services/AdCard.cpp
  services/AdsManager.cpp
  services/AdsService.cpp
  services/AnalyticsManager.cpp
  services/BrenvoBridge.cpp
  services/FileRemoteConfig.cpp
  services/JsonLinesAnalytics.cpp
  services/LinkOpener.cpp
  services/LocalAdsService.cpp
  services/MainThreadDispatcher.cpp
  services/PlatformServices.cpp
  services/PromotionManager.cpp
  services/RemoteConfigDefaults.cpp
  services/Services.cpp
  services/XdgLinkOpener.cpp)
