/*
 * Records requests in a call list and appends accepted events to a file as one JSON line each.
 * Initialize prepares the directory and sets the flag that CustomEvent checks first; the
 * collecting flag, which GameServices switches, is checked second. The file is opened anew for
 * each event, so no stream stays open between events when DeleteCollectedData empties it.
 */
#include "engine/platform/services/Analytics.h"

#include "engine/base/Log.h"
#include "engine/time/Time.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <fstream>
#include <stdexcept>

namespace engine {

namespace {
// ISO 8601 in UTC with milliseconds, from the engine's wall clock so tests can fix it.
std::string Timestamp() {
    using namespace std::chrono;
    const auto now = Time::Clock().Now();
    // Rounding down keeps the remainder within 0 to 999 even before 1970: 12.345 s gives 12 and
    // 345, -0.25 s gives -1 and 750.
    const auto whole = floor<seconds>(now);
    const auto millis = duration_cast<milliseconds>(now - whole).count();
    const std::time_t wholeSeconds = system_clock::to_time_t(whole);
    std::tm utc{};
    gmtime_r(&wholeSeconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}
}  // namespace

void Analytics::Initialize() {
    // Recorded before the checks, so a failing attempt shows in Calls() too.
    _calls.push_back({AnalyticsRequest::Initialize, "", ""});
    if (_failure) throw std::runtime_error("Analytics initialization failed: " + *_failure);
    if (_directory.empty()) throw std::runtime_error("Analytics initialization failed: no data directory");
    std::error_code error;
    // A directory that already exists is no error, so initializing again succeeds.
    std::filesystem::create_directories(_directory, error);
    if (error) {
        throw std::runtime_error(
            fmt::format("Analytics initialization failed: cannot make {0}: {1}", _directory.string(), error.message()));
    }
    _initialized = true;
}

void Analytics::InitializePushNotifications() {
    _calls.push_back({AnalyticsRequest::InitializePushNotifications, "", ""});
    Log::Info("Push notifications are not available on this platform");
}

void Analytics::CustomEvent(const std::string& eventName, const std::string& parameter) {
    _calls.push_back({AnalyticsRequest::CustomEvent, eventName, parameter});
    if (!_initialized) {
        Log::Warning("Analytics is not initialized; event {0} is dropped", eventName);
        return;
    }
    if (!_collecting) return;
    nlohmann::ordered_json line{{"timestamp", Timestamp()}, {"event", eventName}, {"parameter", parameter}};
    std::ofstream out(EventsFile(), std::ios::app | std::ios::binary);
    // Replacement of invalid UTF-8 keeps one bad parameter from losing the event.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Pushes the buffered line out before the check, which then covers a failed open, write or
    // flush; left to the destructor, a late failure would go unseen.
    out.flush();
    if (!out) Log::Error("Analytics event {0} could not be written to {1}", eventName, EventsFile().string());
}

void Analytics::DeleteCollectedData() {
    if (_directory.empty()) return;  // nothing was ever written
    std::error_code error;
    // A missing file counts as already empty and leaves the error clear.
    if (std::filesystem::exists(EventsFile(), error)) std::filesystem::resize_file(EventsFile(), 0, error);
    if (error) {
        throw std::runtime_error(
            fmt::format("The collected events in {0} cannot be deleted: {1}", EventsFile().string(), error.message()));
    }
}

}  // namespace engine
