#include "game/core/LocalDate.h"

#include <ctime>

namespace td {

int LocalDate::DayOfMonth() {
    if (testDay_ > 0) return testDay_;
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return tm.tm_mday;
}

} // namespace td
