/*
 * Stands between the engine and a headless runner as the frame driver, while also listening to the
 * log. Records update running totals as they arrive, and finished frames decide when those totals
 * are printed. Totals are never reset, so each line covers the whole run up to then.
 */
#include "RunReport.h"

#include "game/GameState/GameStatePlayerViewModel.h"
#include "game/GameState/GameStateViewModel.h"

#include <cstdio>
#include <fstream>

namespace {

// Resident memory of this process in kB, from the kernel's status page; 0 where there is none.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
        // Skips the rest of the line, so the next read starts at a key and not at a value or unit.
        status.ignore(4096, '\n');
    }
    return 0;
}

// The quoted text that follows `after` in the message, or empty.
std::string QuotedAfter(const std::string& message, const std::string& after) {
    const size_t start = message.find(after);
    if (start == std::string::npos) return "";
    const size_t from = start + after.size();
    const size_t end = message.find('\'', from);
    return end == std::string::npos ? "" : message.substr(from, end - from);
}

}  // namespace

RunReport::RunReport(engine::HeadlessRunner& runner, double everySeconds)
    : _runner(runner), _everySeconds(everySeconds), _nextReport(everySeconds) {
    engine::Log::SetStderrEnabled(false);
    engine::Log::AddSink(this);
}

RunReport::~RunReport() {
    // Later log records must not reach a destroyed object.
    engine::Log::RemoveSink(this);
    engine::Log::SetStderrEnabled(true);
}

void RunReport::Detach(engine::Engine& engine) {
    Print();
    _runner.Detach(engine);
}

void RunReport::FrameDone() {
    _runner.FrameDone();
    // A market scene switches the log off outside debug builds; the report reads it.
    if (!engine::Log::Enabled()) engine::Log::SetEnabled(true);
    // The small tolerance keeps a rounding error in the run time from delaying a report by a
    // frame.
    if (_runner.SecondsRun() + 1e-9 < _nextReport) return;
    // Advances from the planned time, not the current one, so late frames cause no drift: every 10
    // s gives 10, 20, 30.
    _nextReport += _everySeconds;
    Print();
}

void RunReport::Write(const engine::LogRecord& record) {
    if (record.level == engine::LogLevel::Info) {
        if (record.message.starts_with("Changing state of '")) CountStateChange(record.message);
        return;
    }
    if (record.level == engine::LogLevel::Error) ++_errors;
    std::fprintf(stderr, "[%s] %s\n", engine::LogLevelName(record.level), record.message.c_str());
}

void RunReport::CountStateChange(const std::string& message) {
    // The first state change creates the entry, so a name can be listed with all zeros. "' from
    // 'Asleep' to 'Idle'" adds one wake-up and no delivery.
    Work& work = _work[QuotedAfter(message, "Changing state of '")];
    const std::string from = QuotedAfter(message, "' from '");
    const std::string to = QuotedAfter(message, "' to '");
    if (to == "Idle" && from.starts_with("Stocking")) ++work.deliveries;
    if (to == "Asleep") ++work.sleeps;
    if (from == "Asleep") ++work.wakeUps;
}

void RunReport::Print() const {
    // Adding 0.5 before the cast rounds to the nearest second: 59.98 prints as 60.
    std::string line = "report at " + std::to_string(static_cast<long>(_runner.SecondsRun() + 0.5)) + " s: money " +
                       std::to_string(game::GameStateViewModel::GameStatePlayerViewModel().CurrentMoney().Value()) +
                       ", errors " + std::to_string(_errors) + ", rss " + std::to_string(ResidentKilobytes()) + " kB";
    for (const auto& [name, work] : _work)
        line += "; " + name + " " + std::to_string(work.deliveries) + " deliveries " + std::to_string(work.sleeps) +
                " sleeps " + std::to_string(work.wakeUps) + " wake-ups";
    std::fprintf(stderr, "%s\n", line.c_str());
}
