#pragma once
// XdgLinkOpener: opens web links with the desktop's URL handler.
// [X] only http and https links of printable characters (IsWebLink); anything else is refused
//     and logged
// [X] xdg-open started by fork and exec with the link as its one argument: no shell ever
//     reads the link
// [X] the handler is started detached (a grandchild), so nothing is left to reap
// [ ] whether the handler then finds a browser is not reported back
#include "game/services/LinkOpener.h"

namespace td {

class XdgLinkOpener : public ILinkOpener {
public:
    bool Open(const std::string& url) override;
};

} // namespace td
