// Programmer-mistake checks. Bad data never reaches these: data errors are reported as messages instead.
#pragma once

#include <cstdio>
#include <cstdlib>

#if defined(TR_ASSERTIONS)
// A failed check prints file, line, condition text and msg to stderr, then aborts. The do-while
// wrapper makes the macro one statement, so it works in an unbraced if with an else.
#define TR_ASSERT(cond, msg)                                                                      \
  do {                                                                                            \
    if (!(cond)) {                                                                                \
      std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__, #cond, msg); \
      std::abort();                                                                               \
    }                                                                                             \
  } while (false)
#else
// sizeof compiles cond without evaluating it, so a condition with side effects loses them in this
// build.
#define TR_ASSERT(cond, msg) \
  do {                       \
    (void)sizeof(cond);      \
  } while (false)
#endif
