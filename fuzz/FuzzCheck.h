#pragma once
// A broken invariant in a fuzz target: say which and abort, so libFuzzer keeps the input as a crash.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

inline void Check(bool holds, const char* invariant, const std::string& detail = {}) {
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s\n%s\n", invariant, detail.c_str());
    std::abort();
}

}  // namespace fuzz
