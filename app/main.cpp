#include "engine/base/RunOptions.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/WindowDriver.h"
#include "engine/render/Window.h"

#include <cstdio>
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
        engine::HeadlessRunner runner(options);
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
