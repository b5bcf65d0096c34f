#pragma once
// JsonLinesAnalytics: analytics kept on this machine, one JSON object per event and line in
// a file of the data folder: {"time": unix seconds, "event": name, "params": {...}}.
// [X] parameters in the order they were given; integers as numbers, text as strings
// [X] each line appended with a single write, so a crash loses at most the line being written
// [X] rotated at a size limit: the full file becomes "<name>.1" (replacing the one before)
// [X] a failed write is logged once, not at every event
// [ ] nothing is sent anywhere
#include "game/services/AnalyticsService.h"

#include <cstddef>
#include <string>

namespace td {

class JsonLinesAnalytics : public IAnalyticsService {
public:
    /// The log's file name in the data folder.
    static constexpr const char* kFileName = "analytics.jsonl";
    /// Bytes a log file may reach before it is rotated.
    static constexpr size_t kDefaultMaxBytes = 256 * 1024;

    /// Logs to `path`, rotating once it would pass `maxBytes`.
    JsonLinesAnalytics(std::string path, size_t maxBytes = kDefaultMaxBytes);

    void LogEvent(const std::string& name, const AnalyticsParams& params) override;

    const std::string& path() const { return path_; }
    /// Where a full log goes: path + ".1".
    std::string RotatedPath() const { return path_ + ".1"; }

private:
    bool Append(const std::string& line);
    std::string path_;
    size_t maxBytes_;
    bool failureLogged_ = false;
};

} // namespace td
