# Characters: the ragdoll and the nine templates, their tuning tables and poses, the bone
# material and the effect pool's effects.
list(APPEND TD_CONTENT_SOURCES
  characters/CharacterContent.cpp
  characters/CharacterDefs.cpp
  characters/CharacterEffects.cpp
  characters/CharacterLooks.cpp
  characters/CharacterSkeleton.cpp)
