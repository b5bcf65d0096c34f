#pragma once
#include "app/AppOptions.h"

namespace td {

/// Everything the game needs before its first frame: data folder, random seed, engine
/// modules, content registration, and the menu scene.
void Boot(const AppOptions& options);
/// Saves what must be saved and frees the scenes (quit).
void Shutdown();

} // namespace td
