# The three scene builders.
list(APPEND TD_CONTENT_SOURCES
  scenes/Scenes.cpp)
