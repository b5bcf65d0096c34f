#pragma once
// soundType: every sound of the game. The integer values are stored by content (area zones)
// and each value's name is the name of its clip, so neither may change.
#include <cstdint>
#include <string_view>

namespace td {

enum class soundType : int32_t {
    Vehicle_Missle_Launch = 0,
    Vehicle_Howitzers_Shoot = 1,
    Vehicle_Impact_Large = 2,
    INGAME_ARROWSHOOT1 = 3,
    INGAME_ARROWSHOOT2 = 4,
    INGAME_HEAVYWINDFAN = 5,
    Ingame_SlowMotion_Actived = 6,
    INGAME_TNTEXPLOSION = 7,
    Ingame_WallBreak1 = 8,
    Ingame_WallBreak2 = 9,
    KIT_C4EXPLOSION = 10,
    KIT_PINWHEEL_LOOP = 11,
    UI_TimeCountDown = 12,
    Vehicle_Bike_Vespa_Idle = 13,
    Vehicle_Crash1 = 14,
    Vehicle_Crash2 = 15,
    Vehicle_Crash3 = 16,
    Vehicle_Jeep_Idle = 17,
    Vehicle_Sedan_Idle = 18,
    Vehicle_Truck_Idle = 19,
    Vehicle_Jeep_Rev = 20,
    BGM_Ingame_LOOP = 21,
    BGM_Menu_LOOP = 22,
    BGM_ResultScreen = 23,
    Ingame_GlassShatter1 = 24,
    Ingame_GlassShatter2 = 25,
    Ingame_GlassShatter3 = 26,
    Ingame_NewHighScore = 27,
    Ingame_Reward = 28,
    Kit_Missle_Explosion = 29,
    Kit_Missle_Sizzle = 30,
    Trap_Saw_Loop = 31,
    UI_Button = 32,
    UI_ItemBuy = 33,
    Voice_MaleGrunt1 = 34,
    Voice_MaleGrunt2 = 35,
    Voice_MaleGrunt3 = 36,
    Voice_MaleGrunt4 = 37,
    Voice_MaleGrunt5 = 38,
    Voice_MaleGrunt6 = 39,
    Vehicle_Bicycle_Rev = 40,
    Vehicle_StakeBoard_Rev = 41,
    Vehicle_TrolleyWheelChairSledge_REV = 42,
    Voice_MaleGrunt7 = 43,
    Voice_MaleGrunt8 = 44,
    Voice_MaleScream1 = 45,
    Voice_MaleScream2 = 46,
    Voice_MaleScream3 = 47,
    Voice_MaleScream4 = 48,
    Voice_MaleScream5 = 49,
    Character_Impact_Med1 = 50,
    Character_Impact_Med2 = 51,
    Character_Impact_Med3 = 52,
    Ingame_PistonPump = 53,
    Ingame_Rocket = 54,
    Ingame_SpikeTrap = 55,
    Character_Impact_Large2 = 56,
    Character_Impact_Large1 = 57,
    Ingame_Bonecrash1 = 58,
    Ingame_Bonecrash2 = 59,
    UI_Tool_Unlocked = 60,
};

/// Number of soundType values (0 to 60).
constexpr int kSoundTypeCount = 61;

/// The value's name ("UI_Button"), which is also its clip's name; "" outside the enumeration.
std::string_view SoundTypeName(soundType type);

} // namespace td
