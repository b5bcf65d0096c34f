#pragma once
// Random: the game's one seedable random stream (xoshiro128**), so a seed repeats a run.
// [X] integers from [min, max), floats from [min, max]
// [X] value in [0, 1], points in and on the unit sphere and circle
#include "engine/core/MathTypes.h"

#include <cstdint>

namespace td {

class Random {
public:
    static void InitState(uint32_t seed);
    /// Integer from [min, max); min when max <= min.
    static int Range(int min, int max);
    /// Float from [min, max].
    static float Range(float min, float max);
    /// Float from [0, 1].
    static float value();
    static Vec3 insideUnitSphere();
    static Vec3 onUnitSphere();
    static Vec2 insideUnitCircle();
    static uint32_t NextU32();
};

} // namespace td
