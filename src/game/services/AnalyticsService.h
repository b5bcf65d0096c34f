#pragma once
// AnalyticsService: named events with ordered parameters, sent to whatever records them.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace td {

/// A parameter's value: a 64-bit integer or text.
using AnalyticsValue = std::variant<int64_t, std::string>;
/// Parameters in the order they are reported.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    /// Records one event (main thread).
    virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
};

} // namespace td
