# Traps: placing them on the course's spots, the set-trap camera, and the traps' behaviours.
list(APPEND TD_GAME_SOURCES
  traps/ClickSetTrap.cpp
  traps/Piston.cpp
  traps/RotateTransform.cpp
  traps/Saw2.cpp
  traps/SetTrapCamera.cpp
  traps/TurnItem.cpp)
