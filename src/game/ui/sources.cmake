# Main menu, popup and menu helpers; the desktop's keys.
list(APPEND TD_GAME_SOURCES
  ui/ClipMode.cpp
  ui/KeyboardController.cpp
  ui/RowParts.cpp
  ui/ScrollRectController.cpp
  ui/UIController.cpp
  ui/UIMainMenu.cpp
  ui/UIPopup.cpp
  ui/UISetting.cpp
  ui/UIShop.cpp)

# Panel and row motion; the map editor's pointer-enter handler.
list(APPEND TD_GAME_SOURCES ui/UIAnimTween.cpp ui/UIClickHandler.cpp)
