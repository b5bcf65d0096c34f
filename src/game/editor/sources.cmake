# The map editor: building and playing custom maps, their pictures, the custom-map list.
list(APPEND TD_GAME_SOURCES
  editor/BuildMap.cpp
  editor/MapObjectCheck.cpp
  editor/ScreenshotController.cpp
  editor/UISelectMapEditor.cpp)
