# Ragdoll character: body parts, effect pool, flight, rig, poses.
list(APPEND TD_GAME_SOURCES
  character/ObjectPool.cpp
  character/PoseAnimator.cpp)
