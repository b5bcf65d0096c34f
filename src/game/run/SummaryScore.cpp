/*
 * Sets all six category tallies back to zero on Start.
 */
#include "game/run/SummaryScore.h"

namespace td {

void SummaryScore::Start() {
    DamageScore = AirTimeScore = FlipScore = 0;
    BoneBreakingScore = VehicleBreakingScore = DismemberScore = 0;
}

} // namespace td
