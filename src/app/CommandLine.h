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
/// The --help text.
const char* UsageText();

} // namespace td
