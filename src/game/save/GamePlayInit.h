#pragma once
// GamePlayInit: the item catalogue (characters, kits, traps, vehicles with their display names
// and what a new player owns) and the start positions on the built-in maps. It gives a new
// player the item lists; from then on the catalogue's lists are the player's own list objects,
// so the catalogue, the item screens and the save all see one state.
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

    /// The catalogue lists: the catalogue's own until Start, then the player's very lists
    /// (PlayerData's), which a new player received from the catalogue.
    std::vector<CharacterData>& ListCharacter();
    std::vector<KitData>& ListKit();
    std::vector<TrapData>& ListTrap();
    std::vector<VehicleData>& listVehicle();

    /// Builds the catalogue lists.
    void Awake() override;
    /// Gives the player every catalogue list the player's data lacks, then fills the position
    /// tables.
    void Start() override;

private:
    struct Lists {
        std::vector<CharacterData> characters;
        std::vector<KitData> kits;
        std::vector<TrapData> traps;
        std::vector<VehicleData> vehicles;
    };
    /// The catalogue as built; a kind handed to a new player is moved out of it.
    Lists own_;
    /// Start has run: the lists are the player's.
    bool handedOver_ = false;
};

} // namespace td
