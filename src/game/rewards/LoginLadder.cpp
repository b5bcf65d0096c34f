#include "game/rewards/LoginLadder.h"

#include "engine/core/Assert.h"

#include <array>

namespace td::LoginLadder {

namespace {

struct Item {
    std::string_view name;
    std::string_view picture;
    bool DailyLoginData::*flag;
    std::string_view flagName;
};
struct Coins {
    int coins;
    std::string_view picture;
};

// Index 0 is day 1. Item days of the first pass carry no coins.
constexpr std::array<Coins, kDays> kFirstPassCoins = {{
    {5000, "coin3"}, {0, "Bike"}, {15000, "coin4"}, {0, "ArrowTurred"}, {30000, "coin5"}, {50000, "coin6"}, {0, "StickFBI"},
}};
constexpr std::array<Coins, kDays> kCoinPassCoins = {{
    {20000, "coin1"}, {25000, "coin2"}, {30000, "coin3"}, {35000, "coin4"}, {40000, "coin5"}, {50000, "coin6"}, {100000, "coin7"},
}};

// The items of days 2, 4 and 7 in the first and in the second pass.
const Item* ItemOf(int pass, int day) {
    static const Item kFirst[] = {
        {"Bike", "Bike", &DailyLoginData::BikeUnlocked, "BikeUnlocked"},
        {"Arrow Turret", "ArrowTurred", &DailyLoginData::ArrowTurretUnlocked, "ArrowTurretUnlocked"},
        {"Stick FBI", "StickFBI", &DailyLoginData::StickFBIUnlocked, "StickFBIUnlocked"},
    };
    static const Item kSecond[] = {
        {"Jeep Car", "JeepCar", &DailyLoginData::JeepCarUnlocked, "JeepCarUnlocked"},
        {"TNT", "TNT", &DailyLoginData::TNTUnlocked, "TNTUnlocked"},
        {"Stick Athlete", "StickAthlete", &DailyLoginData::StickAthleteUnlocked, "StickAthleteUnlocked"},
    };
    const int slot = day == 2 ? 0 : day == 4 ? 1 : day == 7 ? 2 : -1;
    if (slot < 0) return nullptr;
    return pass == 2 ? &kSecond[slot] : &kFirst[slot];
}

} // namespace

bool IsItemDay(int day) { return day == 2 || day == 4 || day == 7; }

LadderDay Day(int pass, int day) {
    TD_ASSERT(day >= 1 && day <= kDays && "the calendar has seven days");
    const size_t i = size_t(day - 1);
    LadderDay out;
    if (pass >= kCoinPass) {
        out.coins = kCoinPassCoins[i].coins;
        out.picture = kCoinPassCoins[i].picture;
        return out;
    }
    out.coins = kFirstPassCoins[i].coins;
    out.picture = kFirstPassCoins[i].picture;
    if (const Item* item = IsItemDay(day) ? ItemOf(pass, day) : nullptr) {
        out.itemName = item->name;
        out.picture = item->picture;
        // The characters of day 7 are shown whole; the vehicle and the trap are large pictures.
        out.halfScale = day != 7;
        // Only a pass that is really the first or the second wins the item.
        if (pass == 1 || pass == 2) {
            out.flag = item->flag;
            out.flagName = item->flagName;
        }
    }
    return out;
}

} // namespace td::LoginLadder
