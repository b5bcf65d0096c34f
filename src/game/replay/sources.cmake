# Instant replay: recording a run, playing it back, replay files.
list(APPEND TD_GAME_SOURCES
  replay/ReplayData.cpp
  replay/ReplayFile.cpp
  replay/ReplayLook.cpp
  replay/ReplayPlayer.cpp
  replay/ReplayRecorder.cpp
  replay/ReplayRecording.cpp)
