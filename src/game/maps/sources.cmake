# Map selection: the menu's list of the twenty built-in courses.
list(APPEND TD_GAME_SOURCES
  maps/UISelectMap.cpp)
