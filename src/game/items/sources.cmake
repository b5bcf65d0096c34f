# The item screens: characters, vehicles, traps and kits, with their purchases.
list(APPEND TD_GAME_SOURCES
  items/ItemRows.cpp
  items/UISelectCharacter.cpp
  items/UISelectKit.cpp
  items/UISelectTrap.cpp
  items/UISelectVehicle.cpp)
