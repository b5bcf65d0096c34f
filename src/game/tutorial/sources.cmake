# The pointing hand that teaches the first five courses' controls.
list(APPEND TD_GAME_SOURCES
  tutorial/TutorialController.cpp)
