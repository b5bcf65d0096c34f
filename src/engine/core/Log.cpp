#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace td {

namespace {
LogLevel gMinLevel = LogLevel::Info;
bool gQuiet = false;
LogCapture* gCapture = nullptr;
// Lines may come from a helper thread too (the boot that runs while the window opens, the clip
// maker): one writer at a time keeps lines whole and captures consistent.
std::mutex gWriteMutex;

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warn";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::Info(std::string_view tag, std::string_view text) { Write(LogLevel::Info, tag, text); }
void Log::Warn(std::string_view tag, std::string_view text) { Write(LogLevel::Warn, tag, text); }
void Log::Error(std::string_view tag, std::string_view text) { Write(LogLevel::Error, tag, text); }

void Log::Write(LogLevel level, std::string_view tag, std::string_view text) {
    std::lock_guard<std::mutex> lock(gWriteMutex);
    for (LogCapture* c = gCapture; c; c = c->outer_)
        c->lines_.push_back({level, std::string(tag), std::string(text)});
    if (gQuiet || level < gMinLevel) return;
    std::fprintf(stderr, "[%s] %.*s: %.*s\n", LevelName(level), int(tag.size()), tag.data(),
                 int(text.size()), text.data());
}

void Log::SetMinLevel(LogLevel level) { gMinLevel = level; }
void Log::SetQuiet(bool quiet) { gQuiet = quiet; }

LogCapture::LogCapture() : outer_(gCapture) { gCapture = this; }

LogCapture::~LogCapture() {
    // Captures are scoped, so the innermost one is always the one ending.
    gCapture = outer_;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const LogLine& l : lines_) n += l.text == text ? 1 : 0;
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const LogLine& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace td
