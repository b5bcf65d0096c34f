# Traps: placing them on the course's spots, the set-trap camera, and the traps' behaviours.
list(APPEND TD_GAME_SOURCES
  traps/Arrow.cpp
  traps/Balloon.cpp
  traps/Boom.cpp
  traps/Boxing.cpp
  traps/BrickWall.cpp
  traps/BuffSpeed.cpp
  traps/Chest.cpp
  traps/ChestLid.cpp
  traps/ClickSetTrap.cpp
  traps/Explode.cpp
  traps/Glass.cpp
  traps/Pike.cpp
  traps/Piston.cpp
  traps/RotateTransform.cpp
  traps/Saw2.cpp
  traps/SetTrapCamera.cpp
  traps/TurnItem.cpp)
