/*
 * Forwards events to the analytics service and carries fetched configuration values into the game.
 * Start asks for the fetch, whose callback runs ApplyConfig; that parses the interstitial spacing
 * for the bridge to store, then gives the promotion badge its links, size and corner. Bridge and
 * badge are looked up at that moment and skipped when absent.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "game/services/BrenvoBridge.h"
#include "game/services/PromotionManager.h"
#include "game/services/Services.h"

#include <charconv>

namespace td {

void AnalyticsManager::Start() {
    // The callback keeps a Ref, not a bare this, and checks it when the answer comes, since the
    // component may be gone by then.
    Services::RemoteConfig().Fetch([self = Ref<AnalyticsManager>(this)] {
        if (AnalyticsManager* analytics = self.Get()) analytics->ApplyConfig();
    });
}

void AnalyticsManager::LogEvent(const std::string& name, const AnalyticsParams& params) {
    Services::Analytics().LogEvent(name, params);
}

std::string AnalyticsManager::GetConfig(const std::string& key) const {
    return Services::RemoteConfig().GetValue(key).value_or("");
}

std::optional<int> AnalyticsManager::ParseTimeShowAds(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so the end check refuses "45s"
    // and "12.5". "86400" passes, "86401" does not.
    if (text.empty() || error != std::errc() || at != end || value < 0 || value > kMaxTimeShowAds) return std::nullopt;
    return value;
}

void AnalyticsManager::ApplyConfig() {
    // Only a fetched spacing is stored: the built-in default must not undo one stored earlier.
    const std::string spacing = Services::RemoteConfig().IsFetched("game_time_show_ad") ? GetConfig("game_time_show_ad") : "";
    if (auto seconds = ParseTimeShowAds(spacing)) {
        if (BrenvoBridge* bridge = BrenvoBridge::instance.Get()) bridge->SetTimeShowAds(float(*seconds));
    } else if (!spacing.empty()) {
        Log::Warn("services", "remote game_time_show_ad is not whole seconds in 0.." + std::to_string(kMaxTimeShowAds) +
                                  ": \"" + spacing + "\"; the stored spacing stays");
    }
    if (PromotionManager* promo = PromotionManager::Instance()) {
        promo->SetLinks(GetConfig("crosspromotion_url_game"), GetConfig("image_url_game"));
        promo->SetSize(kBadgeScreenShare, kBadgeScreenShare);
        promo->SetPosition(CrossPromotionPosition::BottomLeft);
    }
}

} // namespace td
