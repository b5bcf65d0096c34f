#pragma once
// PlatformServices: the one place that picks the providers behind the services bridge. A
// phone build puts its platform's advertising, analytics, remote-configuration and link SDKs
// here; the desktop build uses the local ones.
#include "game/services/Services.h"

namespace td {

/// The providers for this platform. `headless` runs launch nothing outside the game.
ServiceSet MakePlatformServices(bool headless);

} // namespace td
