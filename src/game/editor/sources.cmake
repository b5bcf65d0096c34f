# The map editor.
list(APPEND TD_GAME_SOURCES
  editor/ScreenshotController.cpp)
