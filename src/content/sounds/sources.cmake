# Sound clips: recipes for every game sound, synthesised at start-up.
list(APPEND TD_CONTENT_SOURCES
  sounds/ImpactSounds.cpp
  sounds/MusicSounds.cpp
  sounds/RecipeKit.cpp
  sounds/SoundClips.cpp
  sounds/TrapSounds.cpp
  sounds/UiSounds.cpp
  sounds/VehicleSounds.cpp
  sounds/VoiceSounds.cpp)
