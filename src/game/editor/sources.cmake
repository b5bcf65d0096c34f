# Map editor: the editor scene's manager, object handles, overlap masks, camera, keys and screens,
# and the custom maps' pictures.
list(APPEND TD_GAME_SOURCES
  editor/CameraEditor.cpp
  editor/CheckColliderMask.cpp
  editor/EditorHandOver.cpp
  editor/EditorKeys.cpp
  editor/EditorManager.cpp
  editor/EditorPointer.cpp
  editor/EditorRows.cpp
  editor/RotateOb.cpp
  editor/ScaleOb.cpp
  editor/ScreenshotController.cpp
  editor/UISelectCharacterEditor.cpp
  editor/UITrapEditor.cpp)
