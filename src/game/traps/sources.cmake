# Traps: placing them on the course's spots, the set-trap camera, and the traps' behaviours.
list(APPEND TD_GAME_SOURCES
  traps/Arrow.cpp
  traps/Balloon.cpp
  traps/Boom.cpp
  traps/Boxing.cpp
  traps/BrickWall.cpp
  traps/BuffSpeed.cpp
  traps/Bullet.cpp
  traps/BulletExplode.cpp
  traps/Chest.cpp
  traps/ChestLid.cpp
  traps/ClickSetTrap.cpp
  traps/Explode.cpp
  traps/Glass.cpp
  traps/Pike.cpp
  traps/Piston.cpp
  traps/RangeWeapon.cpp
  traps/Rocket.cpp
  traps/RotateTransform.cpp
  traps/Saw2.cpp
  traps/SetTrapCamera.cpp
  traps/ShotSpawn.cpp
  traps/TurnItem.cpp
  traps/Turret.cpp)
