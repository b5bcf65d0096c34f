#pragma once
// MainMenuAsset: the menu's pictures, one named slot each: map previews, achievement and
// daily-mission icons, coin piles and reward items. Filled by the content.
#include "game/save/GameAsset.h"

namespace td {

class MainMenuAsset : public MonoSingleton<MainMenuAsset> {
public:
    // Map previews
    Picture Map0, Map1, Map2, Map3, Map4, Map5, Map6, Map7, Map8, Map9, Map10, Map11, Map12, Map13, Map14,
        Map15, Map16, Map17, Map18, Map19;
    // Achievement categories
    Picture breakBone, airTime, bone, video, dismember, dismount, earnCoin, flips, fly, freeVideo, onAir,
        score, skull, breakVehicle;
    // Coin piles
    Picture coin1, coin2, coin3, coin4, coin5, coin6, coin7, coin8;
    // Daily missions
    Picture CoinEarn, OnlineTime, DismoutingTime, UseKitTime, FlipTime, BreakBoneTime, TotalMission;
    // Reward items
    Picture Bike, JeepCar, ArrowTurred, TNT, StickFBI, StickAthlete, Boxer, Brickwall, C4, Scooter;

    /// The slot named `name`, or null if there is none.
    Picture* Slot(std::string_view name);
    /// Every slot name, in declaration order.
    static const std::vector<std::string_view>& SlotNames();
    /// The preview of built-in map `map` (0 to 19), or null.
    Picture* MapPreview(int map);
};

} // namespace td
