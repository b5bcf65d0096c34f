#pragma once
// LinkOpener: opens a web link outside the game (the store page, a cross-promotion link).
#include <string>
#include <string_view>

namespace td {

class ILinkOpener {
public:
    virtual ~ILinkOpener() = default;
    /// Opens `url`; false when it is not a web link or could not be handed over.
    virtual bool Open(const std::string& url) = 0;
};

/// True for an http or https link of printable characters with something after the scheme:
/// the only links the game hands to the system.
bool IsWebLink(std::string_view url);

} // namespace td
