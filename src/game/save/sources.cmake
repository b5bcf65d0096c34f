# Player data, its save file, the item catalogue and the picture slots.
list(APPEND TD_GAME_SOURCES
  save/GameAsset.cpp
  save/GamePlayInit.cpp
  save/MainMenuAsset.cpp
  save/PlayerData.cpp
  save/PlayerDataJson.cpp
  save/SaveSystem.cpp)
