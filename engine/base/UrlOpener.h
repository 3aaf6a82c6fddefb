#pragma once
// Opens a web address in the system's browser: the system opener (xdg-open) started with an argument vector,
// never through a shell, and only for http and https addresses; anything else is refused with a log line.
// The opener is not waited for: ReapFinished collects the openers that have ended (the run calls it every
// frame), so none is left a zombie, and logs a warning with the address for one that failed. In record mode
// (tests) nothing is started and the argument vectors are kept.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
public:
    // Whether the opener was started (or recorded). One that cannot be started is logged as a warning.
    static bool Open(const std::string& url);
    // Reaps every opener that has ended, without waiting; one that exited non-zero or was killed is logged as a
    // warning with its address (the desktop has no browser, say).
    static void ReapFinished();
    // Openers started and not reaped yet.
    static size_t RunningCount();
    // An http or https address with a host, written in the characters of RFC 3986 only.
    static bool IsAllowed(std::string_view url);
    // The argument vector the opener is started with.
    static std::vector<std::string> Command(const std::string& url);

    // The opener program, found through PATH.
    static void SetOpener(std::string program);
    static void SetRecording(bool recording);
    static const std::vector<std::vector<std::string>>& Recorded();
    static void ClearRecorded();
};

}  // namespace engine
