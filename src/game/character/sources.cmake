# Ragdoll character: body parts, effect pool, flight, rig, poses.
list(APPEND TD_GAME_SOURCES
  character/AnimController.cpp
  character/CharacterCollie.cpp
  character/CharacterController.cpp
  character/DollPart.cpp
  character/ObjectPool.cpp
  character/PartVisual.cpp
  character/PlayerChangePose.cpp
  character/PlayerController.cpp
  character/PlayerInit.cpp
  character/PlayerSelectPosToPush.cpp
  character/PlayerStart.cpp
  character/PlayerUIBtn.cpp
  character/PoseAnimator.cpp)
