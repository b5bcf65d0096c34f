#pragma once
// TD_ASSERT: stops a debug or sanitizer build at a programmer error, with the reason in the
// condition (`TD_ASSERT(x >= 0 && "why")`). Release builds compile it out; bad data is never
// asserted on, it gets a returned result and a log line instead.
#include <cassert>

#define TD_ASSERT(condition) assert(condition)
