# The login calendar and the timed gift of the main menu.
list(APPEND TD_GAME_SOURCES
  rewards/LoginLadder.cpp
  rewards/UIDailyReward.cpp
  rewards/UIGift.cpp)
