#pragma once
// Bow: a RangeWeapon that fires 8 arrows, one every half second, from the muzzle its
// content gives.
#include "game/traps/RangeWeapon.h"

namespace td {

class Bow : public RangeWeapon {
public:
    static constexpr int kLimitBullet = 7;
    static constexpr float kRateFire = 0.5f;  // s

    void Start() override {
        limitBullet = kLimitBullet;
        rateFire = kRateFire;
    }
};

} // namespace td
