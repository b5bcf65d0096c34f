# Kits: the three kit models on the character's mount.
list(APPEND TD_CONTENT_SOURCES
  kits/KitModels.cpp)
