# Map editor: the editor scene's manager, object handles, overlap masks, camera, keys and screens;
# building and playing custom maps, their pictures and the custom-map list.
list(APPEND TD_GAME_SOURCES
  editor/BuildMap.cpp
  editor/CameraEditor.cpp
  editor/CheckColliderMask.cpp
  editor/EditorKeys.cpp
  editor/EditorManager.cpp
  editor/EditorPointer.cpp
  editor/EditorRows.cpp
  editor/MapObjectCheck.cpp
  editor/RotateOb.cpp
  editor/ScaleOb.cpp
  editor/ScreenshotController.cpp
  editor/UISelectCharacterEditor.cpp
  editor/UISelectMapEditor.cpp
  editor/UITrapEditor.cpp)
