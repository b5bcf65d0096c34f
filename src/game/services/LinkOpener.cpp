#include "game/services/LinkOpener.h"

namespace td {

bool IsWebLink(std::string_view url) {
    size_t scheme = url.starts_with("https://") ? 8 : url.starts_with("http://") ? 7 : 0;
    if (scheme == 0 || url.size() <= scheme) return false;
    // Printable ASCII only: no spaces, no control characters, nothing a handler could read as
    // a second argument or an option.
    for (char c : url)
        if (c <= ' ' || c >= 127) return false;
    return true;
}

} // namespace td
