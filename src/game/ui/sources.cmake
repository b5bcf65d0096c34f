# Main menu, popup and menu helpers.
list(APPEND TD_GAME_SOURCES
  ui/ClipMode.cpp
  ui/ScrollRectController.cpp
  ui/UIController.cpp
  ui/UIMainMenu.cpp
  ui/UIPopup.cpp)
