#pragma once
// LocalDate: the device's local calendar date, as the daily features see it. Tests replace the
// clock so a run can start "tomorrow".
#include <functional>

namespace td {

class LocalDate {
public:
    /// Day of the month of today's local date, 1 to 31.
    static int DayOfMonth();
    /// Makes DayOfMonth() return `day` until cleared (tests).
    static void SetDayForTest(int day) { testDay_ = day; }
    static void ClearTestDay() { testDay_ = 0; }

private:
    static inline int testDay_ = 0;  // 0: the real clock
};

} // namespace td
