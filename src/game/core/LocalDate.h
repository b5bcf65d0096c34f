#pragma once
// LocalDate: the device's local calendar date, as the daily features see it. Tests replace the
// clock so a run can start "tomorrow".
#include <functional>

namespace td {

class LocalDate {
public:
    /// Day of the month of today's local date, 1 to 31.
    static int DayOfMonth();
    /// Today's local date as year * 10000 + month * 100 + day, so later dates compare greater.
    static int Today();
    /// Makes today the `day` of January 2000 until cleared (tests).
    static void SetDayForTest(int day) { testDate_ = kTestYearMonth + day; }
    /// Makes today `date` (year * 10000 + month * 100 + day) until cleared (tests).
    static void SetDateForTest(int date) { testDate_ = date; }
    static void ClearTestDay() { testDate_ = 0; }

private:
    static constexpr int kTestYearMonth = 20000100;
    static inline int testDate_ = 0;  // 0: the real clock
};

} // namespace td
