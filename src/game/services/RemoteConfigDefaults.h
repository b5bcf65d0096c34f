#pragma once
// The remote configuration values the game relies on when nothing was fetched.
#include <map>
#include <string>

namespace td {

/// Key → value as text: "game_time_show_ad" 45 (s), no cross-promotion links.
const std::map<std::string, std::string>& RemoteConfigDefaults();

} // namespace td
