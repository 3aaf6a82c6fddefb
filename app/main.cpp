#include "engine/platform/Application.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/RunOptions.h"

#include <cstdio>

int main(int argc, char** argv) {
    engine::RunOptions options;
    try {
        options = engine::RunOptions::Parse(argc, argv);
    } catch (const engine::RunOptionsError& e) {
        std::fprintf(stderr, "nibbolt: %s\n%s", e.what(), engine::RunOptions::Usage());
        return 2;
    }
    if (!options.Headless) {
        std::fputs("nibbolt: the window is not built yet; use --headless\n", stderr);
        return 1;
    }
    engine::HeadlessRunner runner(options);
    return engine::Application::Run(options, runner);
}
