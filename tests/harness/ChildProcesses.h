#pragma once
// Child processes of a test: starting one quietly, and whether one has ended without being reaped.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace harness {

// Starts a program (looked up on PATH where its name has no slash), its standard output thrown away and its
// standard error written to errorsPath. It inherits the test's open descriptors. -1 when it cannot start.
inline pid_t Spawn(const std::vector<std::string>& argv, const std::string& errorsPath = "/dev/null",
                   char* const* environment = environ) {
    std::vector<char*> raw;
    for (const std::string& a : argv) raw.push_back(const_cast<char*>(a.c_str()));
    raw.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawnp(&pid, raw[0], &actions, nullptr, raw.data(), environment) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

inline bool AZombieChildRemains() {
    siginfo_t info{};
    if (waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0) return false;  // no children at all
    return info.si_pid != 0;
}

}  // namespace harness
