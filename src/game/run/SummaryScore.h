#pragma once
// SummaryScore: the run's points per score category, read by the summary and by the end of the
// run. Lives in the course scene, so every load starts a fresh tally.
#include "game/core/MonoSingleton.h"

namespace td {

class SummaryScore : public MonoSingleton<SummaryScore> {
public:
    int DamageScore = 0;
    int AirTimeScore = 0;
    int FlipScore = 0;
    int BoneBreakingScore = 0;
    int VehicleBreakingScore = 0;
    int DismemberScore = 0;

    void Start() override;

    void UpdateDamageScore(int value) { DamageScore += value; }
    void UpdateAirTimeScore(int value) { AirTimeScore += value; }
    void UpdateFlipScore(int value) { FlipScore += value; }
    void UpdateBoneBreakingScore(int value) { BoneBreakingScore += value; }
    void UpdateVehicleBreakingScore(int value) { VehicleBreakingScore += value; }
    void UpdateDismemberScore(int value) { DismemberScore += value; }
};

} // namespace td
