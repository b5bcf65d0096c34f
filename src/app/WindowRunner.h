#pragma once
#include "app/AppOptions.h"

#include <functional>

namespace td {

/// Runs the game in a window until it is closed or the frame limit is reached. `boot` builds
/// the game (see Boot) on a helper thread while the window opens; it has always run when this
/// returns. Returns the process exit status, or -1 when no window can be opened (no display),
/// so the caller can fall back to a headless run.
int RunWindowed(const AppOptions& options, const std::function<void()>& boot);

} // namespace td
