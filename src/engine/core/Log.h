#pragma once
// Log: tagged, levelled log lines for the whole program.
// [X] levels Info, Warn, Error, each line tagged with its subsystem
// [X] capture for tests (LogCapture collects every line while it lives)
// [X] a quiet switch for benchmarks and headless reports
// [ ] no log files: lines go to stderr so stdout stays free for reports
#include <string>
#include <string_view>
#include <vector>

namespace td {

enum class LogLevel { Info, Warn, Error };

struct LogLine {
    LogLevel level;
    std::string tag;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view tag, std::string_view text);
    static void Warn(std::string_view tag, std::string_view text);
    static void Error(std::string_view tag, std::string_view text);
    static void Write(LogLevel level, std::string_view tag, std::string_view text);

    /// Lines below this level are dropped before they reach stderr (captures still see them).
    static void SetMinLevel(LogLevel level);
    /// When quiet, nothing is printed (captures still see every line).
    static void SetQuiet(bool quiet);
};

/// Collects every log line written while it lives; captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    /// How many lines hold `text` exactly.
    int Count(std::string_view text) const;
    /// True if any line contains `fragment`.
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
    LogCapture* outer_;
};

} // namespace td
