# Game core: manager, singletons, scene loading, timers, dates, asset lookup.
list(APPEND TD_GAME_SOURCES
  core/AssetsFolder.cpp
  core/GameManager.cpp
  core/GameTypes.cpp
  core/GravityControll.cpp
  core/LevelLoader.cpp
  core/LocalDate.cpp
  core/TimeScale.cpp
  core/Timer.cpp)
