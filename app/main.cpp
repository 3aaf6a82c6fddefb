/*
 * Parses the command line and runs the application with one of three frame drivers: a headless
 * runner, that runner wrapped in a report, or a window driver. Bad options end the program with
 * code 2 and a window that can't be created with code 1; otherwise the application's own result is
 * the exit code.
 */
#include "engine/base/RunOptions.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/WindowDriver.h"
#include "engine/render/Window.h"
#include "engine/time/WallClock.h"

#include "RunReport.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

int main(int argc, char** argv) {
    engine::RunOptions options;
    try {
        options = engine::RunOptions::Parse(argc, argv);
    } catch (const engine::RunOptionsError& e) {
        std::fprintf(stderr, "nibbolt: %s\n%s", e.what(), engine::RunOptions::Usage());
        return 2;
    }
    if (options.Headless) {
        // Wall-clock timers (income, time awake) follow the game time of the run, however fast it goes.
        engine::HeadlessRunner runner(options, engine::VirtualWallClock::StartingNow());
        // atof gives 0 for text that doesn't start with a number, so such a value runs without a
        // report, just like an unset variable.
        if (const char* every = std::getenv("NIBBOLT_REPORT"); every && std::atof(every) > 0.0) {
            RunReport report(runner, std::atof(every));
            return engine::Application::Run(options, report);
        }
        return engine::Application::Run(options, runner);
    }
    std::unique_ptr<engine::Window> window;
    try {
        window = std::make_unique<engine::Window>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nibbolt: %s\n", e.what());
        return 1;
    }
    engine::WindowDriver driver(*window);
    return engine::Application::Run(options, driver);
}
