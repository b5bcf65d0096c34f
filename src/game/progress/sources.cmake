# Missions and achievements: daily missions, the achievement ladder, the early maps' missions
# and their screens.
list(APPEND TD_GAME_SOURCES
  progress/AchievementManager.cpp
  progress/MissionManager.cpp
  progress/MissionMapController.cpp
  progress/UIAchievement.cpp
  progress/UIMission.cpp)
