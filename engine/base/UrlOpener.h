#pragma once
// Opens a web address in the system's browser: the system opener (xdg-open) started with an argument vector,
// never through a shell, and only for http and https addresses; anything else is refused with a log line.
// The opener is not waited for. In record mode (tests) nothing is started and the argument vectors are kept.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
public:
    // Whether the opener was started (or recorded).
    static bool Open(const std::string& url);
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
