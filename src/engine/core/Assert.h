#pragma once
// TD_ASSERT: the check for programmer errors at engine and game API entries, on in every build
// (a wrong call is cheaper to find at its source than in what it corrupts later). Bad data from
// files or players is not a programmer error: it gets a returned result and a log line instead.
// Write the reason into the condition: TD_ASSERT(low <= high && "twist limits in order").
#include <cstdio>
#include <cstdlib>

#define TD_ASSERT(condition)                                                                       \
    do {                                                                                           \
        if (!(condition)) [[unlikely]] {                                                           \
            std::fprintf(stderr, "%s:%d: assertion failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
