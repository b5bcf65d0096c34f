/*
 * Serves one fixed table of text values, built on the first call and shared by reference
 * afterwards.
 */
#include "game/services/RemoteConfigDefaults.h"

namespace td {

const std::map<std::string, std::string>& RemoteConfigDefaults() {
    static const std::map<std::string, std::string> defaults = {
        {"game_time_show_ad", "45"},
        {"crosspromotion_url_game", ""},
        {"image_url_game", ""},
    };
    return defaults;
}

} // namespace td
