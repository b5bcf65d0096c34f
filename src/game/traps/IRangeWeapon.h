#pragma once
// IRangeWeapon: a shot that a shooter sends off along a direction.
#include "engine/core/MathTypes.h"

namespace td {

class IRangeWeapon {
public:
    virtual ~IRangeWeapon() = default;
    /// Sends the shot off along `shootDir` (a unit vector).
    virtual void Fire(const Vec3& shootDir) = 0;
};

} // namespace td
