#pragma once
#include "app/AppOptions.h"

namespace td {

/// Runs the game in a window until it is closed or the frame limit is reached. Returns the
/// process exit status. Returns -1 without doing anything when no window can be opened (no
/// display), so the caller can fall back to a headless run.
int RunWindowed(const AppOptions& options);

} // namespace td
