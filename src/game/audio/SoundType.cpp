/*
 * Maps a sound's number to its name through a table indexed by the enum value, and AudioManager
 * finds clips by that name.
 */
#include "game/audio/SoundType.h"

namespace td {

namespace {
// Each string must sit at the index of its enum value, such as "UI_Button" at 32. The order is
// uneven: Voice_MaleGrunt7 is at 43, after three vehicle sounds, and Character_Impact_Large2 at 56
// comes before Character_Impact_Large1, so sorting the table would swap clips. Too many strings
// fail to compile, but too few leave empty names at the end.
constexpr std::string_view kNames[kSoundTypeCount] = {
    "Vehicle_Missle_Launch",
    "Vehicle_Howitzers_Shoot",
    "Vehicle_Impact_Large",
    "INGAME_ARROWSHOOT1",
    "INGAME_ARROWSHOOT2",
    "INGAME_HEAVYWINDFAN",
    "Ingame_SlowMotion_Actived",
    "INGAME_TNTEXPLOSION",
    "Ingame_WallBreak1",
    "Ingame_WallBreak2",
    "KIT_C4EXPLOSION",
    "KIT_PINWHEEL_LOOP",
    "UI_TimeCountDown",
    "Vehicle_Bike_Vespa_Idle",
    "Vehicle_Crash1",
    "Vehicle_Crash2",
    "Vehicle_Crash3",
    "Vehicle_Jeep_Idle",
    "Vehicle_Sedan_Idle",
    "Vehicle_Truck_Idle",
    "Vehicle_Jeep_Rev",
    "BGM_Ingame_LOOP",
    "BGM_Menu_LOOP",
    "BGM_ResultScreen",
    "Ingame_GlassShatter1",
    "Ingame_GlassShatter2",
    "Ingame_GlassShatter3",
    "Ingame_NewHighScore",
    "Ingame_Reward",
    "Kit_Missle_Explosion",
    "Kit_Missle_Sizzle",
    "Trap_Saw_Loop",
    "UI_Button",
    "UI_ItemBuy",
    "Voice_MaleGrunt1",
    "Voice_MaleGrunt2",
    "Voice_MaleGrunt3",
    "Voice_MaleGrunt4",
    "Voice_MaleGrunt5",
    "Voice_MaleGrunt6",
    "Vehicle_Bicycle_Rev",
    "Vehicle_StakeBoard_Rev",
    "Vehicle_TrolleyWheelChairSledge_REV",
    "Voice_MaleGrunt7",
    "Voice_MaleGrunt8",
    "Voice_MaleScream1",
    "Voice_MaleScream2",
    "Voice_MaleScream3",
    "Voice_MaleScream4",
    "Voice_MaleScream5",
    "Character_Impact_Med1",
    "Character_Impact_Med2",
    "Character_Impact_Med3",
    "Ingame_PistonPump",
    "Ingame_Rocket",
    "Ingame_SpikeTrap",
    "Character_Impact_Large2",
    "Character_Impact_Large1",
    "Ingame_Bonecrash1",
    "Ingame_Bonecrash2",
    "UI_Tool_Unlocked",
};
} // namespace

std::string_view SoundTypeName(soundType type) {
    // A stored number may lie outside the enum; 61, say, gives an empty view.
    int i = int(type);
    return i >= 0 && i < kSoundTypeCount ? kNames[i] : std::string_view();
}

} // namespace td
