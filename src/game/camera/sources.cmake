# Gameplay cameras and slow motion.
list(APPEND TD_GAME_SOURCES
  camera/CameraManager.cpp
  camera/CameraZoom.cpp
  camera/DollyTrackCamera.cpp
  camera/Slowmotion.cpp)
