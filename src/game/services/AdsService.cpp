/*
 * Turns each precision kind into fixed text; a value outside the enum leaves the switch and reads
 * "Unknown".
 */
#include "game/services/AdsService.h"

namespace td {

const char* AdPrecisionName(AdPrecision precision) {
    switch (precision) {
    case AdPrecision::Estimated: return "Estimated";
    case AdPrecision::PublisherProvided: return "PublisherProvided";
    case AdPrecision::Precise: return "Precise";
    case AdPrecision::Unknown: break;
    }
    return "Unknown";
}

} // namespace td
