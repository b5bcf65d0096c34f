#pragma once
// JsonLimits: checks made on JSON text before it is parsed, so that hostile or damaged files
// are refused cheaply instead of costing the parser (or the code walking the result) its stack.
// [X] nesting depth of arrays and objects, strings and escapes skipped correctly
// [ ] no other limits: the file size is bounded when the file is read
#include <string_view>

namespace td {

/// Deepest nesting of arrays and objects that files of the game ever hold, with room to spare.
inline constexpr int kMaxJsonDepth = 64;

/// True when no array or object in `text` is nested deeper than `maxDepth` levels. Text that is
/// not valid JSON otherwise is left for the parser to reject.
bool JsonNestingWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

} // namespace td
