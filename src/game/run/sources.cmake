# Run flow and scoring.
list(APPEND TD_GAME_SOURCES
  run/SummaryScore.cpp
  run/UIDamage.cpp)
# The run: gameplay screen, power meter, launch link, summary, count-up.
list(APPEND TD_GAME_SOURCES
  run/CountCoin.cpp
  run/DismoutingBtn.cpp
  run/GamePlayController.cpp
  run/UIGamePlay.cpp
  run/UISumary.cpp)
