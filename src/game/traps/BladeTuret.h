#pragma once
// BladeTuret: a RangeWeapon that fires 6 blades, one every half second, from the muzzle its
// content gives.
#include "game/traps/RangeWeapon.h"

namespace td {

class BladeTuret : public RangeWeapon {
public:
    static constexpr int kLimitBullet = 5;
    static constexpr float kRateFire = 0.5f;  // s

    void Start() override {
        limitBullet = kLimitBullet;
        rateFire = kRateFire;
    }
};

} // namespace td
