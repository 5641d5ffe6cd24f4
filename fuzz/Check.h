// FUZZ_CHECK: a property every input must keep. A broken one is a finding:
// it says what broke and aborts, which both libFuzzer and the corpus replay
// report as a failure of the input being run.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, what)                                                                          \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, what);                  \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
