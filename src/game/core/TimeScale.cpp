/*
 * Applies the component's timeScale to the global clock on each press.
 */
#include "game/core/TimeScale.h"

#include "engine/core/Time.h"

namespace td {

void TimeScale::TimeScaleBTN() { Time::SetTimeScale(timeScale); }

} // namespace td
