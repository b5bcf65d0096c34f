# Run flow and scoring.
list(APPEND TD_GAME_SOURCES
  run/SummaryScore.cpp
  run/UIDamage.cpp)
