#pragma once
// GamePlayInit: the item catalogue (characters, kits, traps, vehicles with their display names
// and what a new player owns) and the start positions on the built-in maps. It gives a new
// player the item lists.
#include "engine/core/MathTypes.h"
#include "game/core/MonoSingleton.h"
#include "game/save/ItemData.h"

#include <map>
#include <vector>

namespace td {

class GamePlayInit : public MonoSingleton<GamePlayInit> {
public:
    std::map<int, Vec3> dictPlayerStartPos;   ///< map number -> character start position
    std::map<int, Vec3> dictVehicleStartPos;  ///< map number -> vehicle start position
    std::vector<CharacterData> ListCharacter;
    std::vector<KitData> ListKit;
    std::vector<TrapData> ListTrap;
    std::vector<VehicleData> listVehicle;

    /// Builds the catalogue lists.
    void Awake() override;
    /// Gives the player every catalogue list the player's data lacks, then fills the position
    /// tables.
    void Start() override;
};

} // namespace td
