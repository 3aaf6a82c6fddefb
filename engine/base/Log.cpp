/*
 * Sends each log line to standard error and to the registered sinks, all governed by one shared
 * state. The templates in the header format a message and pass it to Write, which builds a record
 * and hands it to the sinks in the order they were added. LogCapture is a sink that registers
 * itself for its lifetime and answers queries over its stored records.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
struct LogState {
    bool enabled = true;
    bool stderrEnabled = true;
    std::vector<LogSink*> sinks;
};
// Being a function-local static, the state is built on first use, so logging also works during the
// initialization of other statics.
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::Enabled() { return State().enabled; }
// Affects standard error only; sinks still receive each record while the main switch is on.
void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }

void Log::Write(LogLevel level, const Object* context, std::string message) {
    auto& state = State();
    if (!state.enabled) return;
    LogRecord record{level, std::move(message), context};
    if (state.stderrEnabled) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), record.message.c_str());
    // A sink may remove itself while writing; iterate over a copy.
    auto sinks = state.sinks;
    for (auto* sink : sinks) sink->Write(record);
}

void Log::AddSink(LogSink* sink) { State().sinks.push_back(sink); }
void Log::RemoveSink(LogSink* sink) {
    auto& sinks = State().sinks;
    // Removes every entry for the sink, so one added twice is gone after a single call, and one
    // never added changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

LogCapture::LogCapture() { Log::AddSink(this); }
LogCapture::~LogCapture() { Log::RemoveSink(this); }
// The copy owns its message but only points at the context object, which may be gone when the
// record is read.
void LogCapture::Write(const LogRecord& record) { _records.push_back(record); }

std::vector<std::string> LogCapture::Lines(LogLevel level) const {
    std::vector<std::string> lines;
    for (const auto& r : _records)
        if (r.level == level) lines.push_back(r.message);
    return lines;
}
// A case-sensitive substring search within single messages; text spanning two records does not
// match.
bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(_records.begin(), _records.end(),
                       [&](const LogRecord& r) { return r.message.find(text) != std::string::npos; });
}
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(_records.begin(), _records.end(), [&](const LogRecord& r) {
        return r.level == level && r.message.find(text) != std::string::npos;
    });
}
size_t LogCapture::Count(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(_records.begin(), _records.end(), [&](const LogRecord& r) { return r.level == level; }));
}

}  // namespace engine
