# Kits: the one-shot tools the character fires in flight (C4, missile, pin wheel) and its mount.
list(APPEND TD_GAME_SOURCES
  kits/C4.cpp
  kits/Kit.cpp
  kits/KitController.cpp
  kits/Missile.cpp
  kits/PinWheel.cpp
  kits/Thruster.cpp)
