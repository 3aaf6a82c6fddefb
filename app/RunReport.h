#pragma once
// The report of a headless batch run (NIBBOLT_REPORT=SECONDS in the environment). The game's log stays on for
// the run, but only its warnings and errors reach standard error; every SECONDS of game time, and at the end,
// one line gives the player's money, the errors so far, the process's resident memory and each assistant's
// work so far, counted from the state changes it logs: deliveries (a stocking state left for Idle), sleeps and
// wake-ups.
#include "engine/base/Log.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/HeadlessRunner.h"

#include <cstdint>
#include <map>
#include <string>

class RunReport final : public engine::FrameDriver, public engine::LogSink {
public:
    RunReport(engine::HeadlessRunner& runner, double everySeconds);
    ~RunReport() override;
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;

    void Attach(engine::Engine& engine) override { _runner.Attach(engine); }
    void Detach(engine::Engine& engine) override;
    std::optional<float> NextFrame() override { return _runner.NextFrame(); }
    void FrameDone() override;
    void Write(const engine::LogRecord& record) override;

private:
    struct Work {
        int32_t deliveries = 0;
        int32_t sleeps = 0;
        int32_t wakeUps = 0;
    };
    void CountStateChange(const std::string& message);
    void Print() const;

    engine::HeadlessRunner& _runner;
    double _everySeconds;
    double _nextReport;
    int64_t _errors = 0;
    std::map<std::string, Work> _work;
};
