#pragma once
// ReplayRun: `tumbledown --replay FILE`, in the window or as one picture.
#include "app/AppOptions.h"

#include <memory>
#include <string>

namespace td {

class ReplayRecording;

/// Reads the replay the options name. Null, with `error` as the one line to print, when the
/// file cannot be played; nothing is written either way.
std::shared_ptr<ReplayRecording> LoadReplayOption(const AppOptions& options, std::string& error);

/// In the booted game's window: opens the replay over the menu once the first frame is up;
/// leaving it shows the menu.
void OpenReplayAtStart(std::shared_ptr<ReplayRecording> recording);

/// `--headless --replay FILE --frames N --screenshot OUT`: renders kept frame N of the replay
/// in a hidden window and writes it as PNG; without --screenshot, prints what the replay holds
/// as one JSON line. Boots the game itself. Returns the exit status (2 for a bad argument).
int RenderReplayFrame(const AppOptions& options, std::shared_ptr<ReplayRecording> recording);

} // namespace td
