/*
 * Checks a web address, then hands it to an external opener program as a child process that runs
 * on its own. Open refuses or records the request, or spawns the opener and adds it to the running
 * list; ReapFinished later polls that list and drops the entries that are done. One file-level
 * state holds the opener name, the record switch, the recorded commands and the running children,
 * so the static methods all work on the same data.
 */
#include "engine/base/UrlOpener.h"

#include "engine/base/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

extern char** environ;

namespace engine {

namespace {
struct RunningOpener {
    pid_t pid;
    // Copied at the start, so a later SetOpener does not change the name a failure is logged
    // under.
    std::string program;
    std::string url;
};

struct OpenerState {
    std::string opener = "xdg-open";
    bool recording = false;
    std::vector<std::vector<std::string>> recorded;
    std::vector<RunningOpener> running;  // not yet reaped
};
OpenerState s;

// Whether the opener is done with (ended and reaped, or not ours to wait for any more).
bool Reap(const RunningOpener& opener) {
    int status = 0;
    // WNOHANG makes this a poll: 0 means the child still runs, its pid means it has just been
    // reaped, and a negative answer means there is no status to read.
    const pid_t answer = waitpid(opener.pid, &status, WNOHANG);
    if (answer == 0) return false;
    if (answer < 0) return true;
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        Log::Warning("{0} could not open {1}: it exited with status {2}", opener.program, opener.url,
                     WEXITSTATUS(status));
    } else if (WIFSIGNALED(status)) {
        Log::Warning("{0} could not open {1}: it was ended by signal {2}", opener.program, opener.url,
                     WTERMSIG(status));
    }
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // The cast matters: tolower is undefined for a negative char, which bytes from 0x80
               // up are where char is signed.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool IsSpaceOrControl(char c) {
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
}

// The characters an address may hold as written (RFC 3986, with percent escapes). The system opener is itself a
// script on many desktops, so quotes, backticks and the like never reach it.
bool IsAddressCharacter(char c) {
    auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

// A refused address may hold anything; keep it from breaking the log line.
std::string Printable(std::string_view text) {
    std::string out(text);
    std::replace_if(out.begin(), out.end(), IsSpaceOrControl, '?');
    return out;
}
}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    return std::all_of(url.begin(), url.end(), IsAddressCharacter);
}

std::vector<std::string> UrlOpener::Command(const std::string& url) { return {s.opener, url}; }

bool UrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Warning("Refusing to open {0}: only http and https addresses are opened", Printable(url));
        return false;
    }
    std::vector<std::string> arguments = Command(url);
    // Comes after the check, so a refused address is not recorded either.
    if (s.recording) {
        s.recorded.push_back(std::move(arguments));
        return true;
    }

    ReapFinished();
    std::vector<char*> argv;
    // These pointers reach into the strings of arguments, which must stay alive and unchanged
    // until the spawn returns.
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The error number is the return value, not errno; pid is meaningful only when it is 0.
    const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Log::Warning("Cannot start {0} to open {1}: {2}", s.opener, url, std::strerror(error));
        return false;
    }
    s.running.push_back({pid, s.opener, url});
    return true;
}

// Reap acts as well as answers: it collects the child and logs its failure while erase_if asks
// about each entry.
void UrlOpener::ReapFinished() { std::erase_if(s.running, Reap); }

size_t UrlOpener::RunningCount() { return s.running.size(); }

void UrlOpener::SetOpener(std::string program) { s.opener = std::move(program); }
void UrlOpener::SetRecording(bool recording) { s.recording = recording; }
const std::vector<std::vector<std::string>>& UrlOpener::Recorded() { return s.recorded; }
void UrlOpener::ClearRecorded() { s.recorded.clear(); }

}  // namespace engine
