# The menus' pictures of items and courses, rendered from the game's own content and kept.
list(APPEND TD_CONTENT_SOURCES
  pictures/ItemPictures.cpp
  pictures/Pictures.cpp
  pictures/PictureStudio.cpp)
