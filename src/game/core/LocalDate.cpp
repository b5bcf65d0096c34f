/*
 * Packs the local date, or the test date when one is set, into a single sortable integer.
 */
#include "game/core/LocalDate.h"

#include <ctime>

namespace td {

int LocalDate::DayOfMonth() { return Today() % 100; }

int LocalDate::Today() {
    if (testDate_ > 0) return testDate_;
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm_year counts from 1900 and tm_mon from 0, hence the additions.
    return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

} // namespace td
