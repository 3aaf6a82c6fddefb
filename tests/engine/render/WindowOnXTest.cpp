// The window on a real X display (a virtual one, Xvfb, where it is installed). There the GL is Mesa's, drawn on
// the CPU, and the window draws with SDL's software renderer straight into its own memory instead, unless the
// player named a renderer.
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "harness/ChildProcesses.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace engine;

namespace {

// An Xvfb server on a display number it picks itself; Ready() is false where it cannot be started.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        _pid = harness::Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "640x1024x24",
                               "-nolisten", "tcp"});
        close(fds[1]);
        if (_pid < 0) {
            close(fds[0]);
            return;
        }
        // It writes the display's number once it accepts clients.
        pollfd ready{fds[0], POLLIN, 0};
        char number[16] = {};
        if (poll(&ready, 1, 10000) == 1 && read(fds[0], number, sizeof number - 1) > 0)
            _display = ":" + std::string(number, std::strcspn(number, "\n"));
        close(fds[0]);
    }
    ~VirtualDisplay() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Ready() const { return !_display.empty(); }
    const std::string& Name() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

class WindowOnX : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // D-Bus and Mesa keep allocations past their last use, some in modules unloaded by then; ours are checked
        // on the dummy driver (WindowTest).
        ignoreLeaks.emplace();
#endif
        if (!display.Ready()) GTEST_SKIP() << "no virtual X display (Xvfb) can be started here";
        ::setenv("DISPLAY", display.Name().c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        Screen::Reset();
    }
    void TearDown() override {
        ::unsetenv("SDL_RENDER_DRIVER");
        ::unsetenv("SDL_VIDEODRIVER");
        ::unsetenv("DISPLAY");
        Screen::Reset();
    }
    static std::string RendererName(const Window& window) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(SDL_GetRenderer(window.SdlWindow()), &info);
        return info.name ? info.name : "";
    }
    // Whether this display gives GL at all (Mesa's drivers may be missing).
    static bool GlWorks() {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_Window* probe = SDL_CreateWindow("", 0, 0, 8, 8, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = probe ? SDL_GL_CreateContext(probe) : nullptr;
        if (context) SDL_GL_DeleteContext(context);
        if (probe) SDL_DestroyWindow(probe);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return context != nullptr;
    }
#if defined(__SANITIZE_ADDRESS__)
    std::optional<__lsan::ScopedDisabler> ignoreLeaks;
#endif
    VirtualDisplay display;
};

TEST_F(WindowOnX, DrawsWithSdlsSoftwareRendererIntoItsOwnMemoryAndShowsTheFrame) {
    auto window = std::make_unique<Window>();
    ASSERT_EQ(RendererName(*window), "software");
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr) << "the window's memory is shown through a GL texture";

    Engine engine;
    engine.System<RenderSystem>().SetTarget(window.get());
    engine.System<RenderSystem>().AddOverlay(0, [](Renderer2D& r) {
        const Vector2 canvas = r.ReferenceSize();
        r.DrawRect({0.0f, 0.0f, canvas.x, canvas.y}, Color{1.0f, 0.0f, 0.0f, 1.0f});
    });
    engine.Frame(1.0f / 60.0f);
    ASSERT_TRUE(window->Present());
    int width = 0, height = 0;
    SDL_GetWindowSize(window->SdlWindow(), &width, &height);
    const SDL_Rect centre{width / 2, height / 2, 1, 1};
    uint32_t pixel = 0;
    ASSERT_EQ(SDL_RenderReadPixels(SDL_GetRenderer(window->SdlWindow()), &centre, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0)
        << SDL_GetError();
    EXPECT_EQ(pixel, 0xFFFF0000u) << "the window shows what the frame drew";
    engine.System<RenderSystem>().SetTarget(nullptr);
}

TEST_F(WindowOnX, KeepsTheRendererThePlayerNamed) {
    if (!GlWorks()) GTEST_SKIP() << "this display has no GL";
    ::setenv("SDL_RENDER_DRIVER", "opengl", 1);
    auto window = std::make_unique<Window>();
    EXPECT_EQ(RendererName(*window), "opengl");
}

}  // namespace
