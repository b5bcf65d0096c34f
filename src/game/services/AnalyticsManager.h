#pragma once
// AnalyticsManager: named analytics events and the remote configuration. Once the
// configuration is fetched it stores the interstitial spacing ("game_time_show_ad") and sets
// up the cross-promotion badge. Until a spacing is fetched, the stored one (or its default) holds.
#include "game/core/MonoSingleton.h"
#include "game/services/AnalyticsService.h"

#include <optional>
#include <string>

namespace td {

class AnalyticsManager : public MonoSingleton<AnalyticsManager> {
public:
    /// Longest interstitial spacing a remote value may set (s).
    static constexpr int kMaxTimeShowAds = 24 * 60 * 60;
    /// The badge's share of the screen's width and height.
    static constexpr float kBadgeScreenShare = 0.15f;

    /// Fetches the remote configuration and applies it.
    void Start() override;

    void LogEvent(const std::string& name, const AnalyticsParams& params = {});
    /// The remote value of `key` as text; empty when there is none.
    std::string GetConfig(const std::string& key) const;
    /// Applies the fetched values: interstitial spacing and the badge.
    void ApplyConfig();
    /// "game_time_show_ad" read as whole seconds, or none when it is missing or not a whole
    /// number of seconds in 0..kMaxTimeShowAds.
    static std::optional<int> ParseTimeShowAds(const std::string& text);
};

} // namespace td
