/*
 * Builds one JSON line per event and appends it to a log that is opened and closed each time.
 * Append first moves the log aside if the new line would push it past the limit, then writes.
 * Failures end in a warning; LogEvent's caller is not told.
 */
#include "game/services/JsonLinesAnalytics.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace td {

JsonLinesAnalytics::JsonLinesAnalytics(std::string path, size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

void JsonLinesAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
    nlohmann::ordered_json line;
    line["time"] = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    line["event"] = name;
    // Made an object at once so that an event without parameters writes {} and not null.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) {
        if (const int64_t* number = std::get_if<int64_t>(&value)) values[key] = *number;
        else values[key] = std::get<std::string>(value);
    }
    line["params"] = std::move(values);
    // Text that is not UTF-8 is replaced rather than refused: the event is still recorded.
    Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

bool JsonLinesAnalytics::Append(const std::string& line) {
    struct stat info {};
    // With a limit of 100, 90 bytes plus a line of 10 stay; a line of 11 rotates. An empty file is
    // never rotated, even for a line longer than the limit.
    if (::stat(path_.c_str(), &info) == 0 && info.st_size > 0 && size_t(info.st_size) + line.size() > maxBytes_) {
        std::error_code error;
        std::filesystem::rename(path_, RotatedPath(), error);
        if (error) Log::Warn("services", "analytics log " + path_ + " not rotated: " + error.message());
    }
    int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && ::write(fd, line.data(), line.size()) == ssize_t(line.size());
    // Saved before close, which may overwrite errno.
    int error = errno;
    if (fd >= 0) ::close(fd);
    if (!ok && !failureLogged_) {
        failureLogged_ = true;
        Log::Warn("services", "analytics not written to " + path_ + ": " + std::strerror(error));
    }
    // A successful write arms the warning again, so a later failure is logged too.
    if (ok) failureLogged_ = false;
    return ok;
}

} // namespace td
