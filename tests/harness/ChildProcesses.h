#pragma once
// Whether a child of this process has ended without being reaped (a zombie), found without reaping it.
#include <sys/wait.h>

namespace harness {

inline bool AZombieChildRemains() {
    siginfo_t info{};
    if (waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0) return false;  // no children at all
    return info.si_pid != 0;
}

}  // namespace harness
