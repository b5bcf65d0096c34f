#pragma once
// Parsing of tumbledown's command line.
#include "app/AppOptions.h"

#include <string>
#include <vector>

namespace td {

enum class ParseOutcome { Run, Help, Version, Error };

struct ParseResult {
    ParseOutcome outcome = ParseOutcome::Run;
    AppOptions options;
    std::string error;  // one line naming the argument, for ParseOutcome::Error
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
/// Checks, before anything runs, that a picture can be written at `path`: its folder exists and
/// is writable, and the path is free or a regular file. False with a one-line `error` if not.
bool CheckScreenshotPath(const std::string& path, std::string& error);
/// The --help text.
const char* UsageText();

} // namespace td
