# Sound: the sound manager, area sounds and stand-alone content sounds.
list(APPEND TD_GAME_SOURCES
  audio/AudioManager.cpp
  audio/PlaySoundInArea.cpp
  audio/Sound.cpp
  audio/SoundType.cpp)
