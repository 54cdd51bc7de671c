#pragma once
#include <cstdio>
#include <cstdlib>

// Programming errors (a bug in the caller or the engine): report where and stop. Bad data and misuse
// that the engine can survive are logged instead.
#define ENGINE_ASSERT(condition)                                                                             \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: assertion failed: %s\n", __FILE__, __LINE__, #condition);           \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
