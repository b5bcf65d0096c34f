# The map editor's scene and its objects: trap templates, character figures, handles and masks.
list(APPEND TD_CONTENT_SOURCES
  editor/EditorScene.cpp
  editor/EditorTemplates.cpp)
