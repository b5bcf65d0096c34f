/*
 * Builds the starting item lists in Awake and, in Start, moves them into the player's data
 * wherever the matching list there is empty. The four accessors switch from the catalogue's own
 * lists to the player's once that is done, so later changes made through them land in the save
 * data. Start also copies the fixed start positions into the two lookup maps.
 */
#include "game/save/GamePlayInit.h"

#include "game/core/GameManager.h"

namespace td {

namespace {

// One map's start positions; the index in the table is the map number. On map 0 the vehicle stands
// 2 units behind the character in z (-23.97 against -21.97).
struct StartPos {
    Vec3 character;
    Vec3 vehicle;
};

// Built-in maps 0 to 19.
const StartPos kStartPos[20] = {
    {{0.38f, -18.552f, -21.97f}, {0.38f, -18.552f, -23.97f}},
    {{0.38f, -6.355f, -24.83f}, {0.38f, -6.355f, -25.83f}},
    {{0.38f, -2.98f, -21.63f}, {0.38f, -2.98f, -23.63f}},
    {{0.38f, -16.298f, -23.68f}, {0.38f, -16.298f, -25.9f}},
    {{0.38f, 42.07f, -18.23f}, {0.38f, 42.07f, -19.5f}},
    {{0.0f, 53.46f, -3.7f}, {0.0f, 53.46f, -12.49f}},
    {{0.0f, 29.37f, 4.3f}, {0.0f, 29.37f, 2.18f}},
    {{0.0f, 90.45f, -3.86f}, {0.0f, 90.45f, -4.86f}},
    {{0.0f, 16.11f, 7.4f}, {0.0f, 16.0f, 7.4f}},
    {{0.0f, 60.4f, 15.41f}, {0.0f, 60.4f, 6.4f}},
    {{0.0f, 93.96f, -0.37f}, {0.0f, 94.75f, -4.63f}},
    {{0.0f, 33.31f, -5.4f}, {0.0f, 33.31f, -11.7f}},
    {{0.0f, 283.68f, 36.85f}, {0.0f, 283.68f, 32.85f}},
    {{0.0f, 7.31f, 16.76f}, {0.0f, 7.15f, 15.14f}},
    {{0.0f, 9.456f, 21.0f}, {0.0f, 9.456f, 17.0f}},
    {{0.0f, 43.6f, -18.41f}, {0.0f, 43.6f, -22.41f}},
    {{0.0f, 26.44f, -37.0f}, {0.0f, 26.44f, -41.0f}},
    {{0.0f, 13.921f, 20.806f}, {0.0f, 13.921f, 16.806f}},
    {{0.0f, 18.03f, -0.03f}, {0.0f, 18.03f, -1.7f}},
    {{0.0f, 252.67f, 59.28f}, {0.0f, 252.67f, 55.28f}},
};

} // namespace

// The flag after the name is IsUnlock: StickUgly is the only character owned from the start.
void GamePlayInit::Awake() {
    using C = CharacterType;
    own_.characters = {
        {C::StickUgly, "StickUgly", true},        {C::Stickman, "Stickman", false},
        {C::StickBoxer, "Stick Boxer", false},    {C::StickSanta, "Stick Santa", false},
        {C::StickAthlete, "Stick Athlete", false}, {C::StickPirate, "Stick Pirate", false},
        {C::StickPolice, "Stick Police", false},  {C::StickFBI, "Stick FBI", false},
    };
    own_.kits = {
        {KitType::None, "None", false},
        {KitType::C4, "C4", false},
        {KitType::PinWheel, "Pin Wheel", false},
        {KitType::Missile, "Missile", false},
    };
    using T = TrapType;
    own_.traps = {
        {T::None, "None", false},         {T::Ramp, "Ramp", false},
        {T::BrickWall, "BrickWall", false}, {T::TNT, "TNT", false},
        {T::Boxing, "Boxing", false},     {T::TNTs, "3 TNT", false},
        {T::Fan, "Fan", false},           {T::Pike, "Pike", false},
        {T::ArrowTuret, "Arrow Turet", false}, {T::BladeTuret, "Blade Turet", false},
    };
    using V = VehicleType;
    // Here the name comes first and the two flags are IsUnlock and IsSelected. Only the "None"
    // entry starts unlocked.
    own_.vehicles = {
        {"None", V::None, true, false},           {"Skateboard", V::Skateboard, false, false},
        {"Scoocter", V::Scoocter, false, false},  {"Bike", V::BikeOld, false, false},
        {"Trolley", V::Trolley, false, false},    {"Forklift", V::Forklift, false, false},
        {"Wheelchair", V::Wheelchair, false, false}, {"Motorbike", V::Motorbike, false, false},
        {"Baywatch", V::Baywatch, false, false},  {"Jeep Car", V::JeepCar, false, false},
    };
}

void GamePlayInit::Start() {
    if (GameManager* gm = GameManager::Instance()) {
        // A list that already has entries is the player's own: it is never merged, so items
        // added to the catalogue later do not reach existing saves.
        PlayerData& player = gm->playerData;
        // Each kind is judged separately: a player with characters but no kits receives just the
        // kits. The save must be loaded by now, or its lists would look empty and be filled as for
        // a new player.
        if (player.ListCharacter.empty()) player.ListCharacter = std::move(own_.characters);
        if (player.ListKit.empty()) player.ListKit = std::move(own_.kits);
        if (player.ListTrap.empty()) player.ListTrap = std::move(own_.traps);
        if (player.listVehicle.empty()) player.listVehicle = std::move(own_.vehicles);
        // Set only after the moves, and only with a game manager; otherwise the accessors go on
        // serving the untouched own lists.
        handedOver_ = true;
    }
    // Runs with or without a game manager. The bound must equal the size of kStartPos, and only
    // maps 0 to 19 get an entry.
    for (int map = 0; map < 20; ++map) {
        dictPlayerStartPos[map] = kStartPos[map].character;
        dictVehicleStartPos[map] = kStartPos[map].vehicle;
    }
}

// Call this again after Start instead of keeping an earlier reference, which would still point at
// the catalogue's own list, possibly emptied by the move. The other three accessors work the same
// way.
std::vector<CharacterData>& GamePlayInit::ListCharacter() {
    GameManager* gm = handedOver_ ? GameManager::Instance() : nullptr;
    return gm ? gm->playerData.ListCharacter : own_.characters;
}

std::vector<KitData>& GamePlayInit::ListKit() {
    GameManager* gm = handedOver_ ? GameManager::Instance() : nullptr;
    return gm ? gm->playerData.ListKit : own_.kits;
}

std::vector<TrapData>& GamePlayInit::ListTrap() {
    GameManager* gm = handedOver_ ? GameManager::Instance() : nullptr;
    return gm ? gm->playerData.ListTrap : own_.traps;
}

std::vector<VehicleData>& GamePlayInit::listVehicle() {
    GameManager* gm = handedOver_ ? GameManager::Instance() : nullptr;
    return gm ? gm->playerData.listVehicle : own_.vehicles;
}

} // namespace td
