/*
 * Drives a real window by pushing synthetic events into SDL's own queue and pumping them, then
 * reads the effect through the static screen and input state, the draw hooks and what Present
 * returns. That static state outlives a window, so the fixture resets it around each test. The
 * last two tests also run an engine whose overlays draw through the render system into the window.
 */
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/platform/WindowDriver.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace engine;

namespace {

// SDL's dummy video driver stands in for a display.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        Screen::Reset();
        // A size the window does not open with, so the 540 by 960 read in the first test must come
        // from the window's opening.
        Screen::SetSize(1, 1);
        SdlInput::ReleaseKeys();
        // Built last: SDL chooses its video driver from the environment when video starts.
        window = std::make_unique<Window>();
    }
    void TearDown() override {
        window.reset();
        ::unsetenv("SDL_VIDEODRIVER");
        Screen::Reset();
        SdlInput::ReleaseKeys();
    }
    static void Push(SDL_Event event) { SDL_PushEvent(&event); }
    static SDL_Event KeyDown(SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        // The key symbol stays zero, so these tests rely on input being read by scancode.
        e.key.keysym.scancode = code;
        return e;
    }
    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, OpensPortraitAndKeepsTheScreenInStep) {
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 800;
    resize.window.data2 = 600;
    Push(resize);
    // The event is only queued and resizes nothing itself, so 800 by 600 reaches the screen
    // through data1 and data2.
    EXPECT_TRUE(window->PumpEvents());
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(Screen::Height(), 600);
}

TEST_F(WindowTest, HooksSeeEventsFirstAndMayConsumeThem) {
    int seen = 0;
    int hook = window->AddEventHook([&](const SDL_Event& e) {
        ++seen;
        return e.type == SDL_KEYDOWN;
    });
    Push(KeyDown(SDL_SCANCODE_LEFT));
    window->PumpEvents();
    // Not exactly one: the hook counts events of every type, and opening the window may queue
    // some.
    EXPECT_GE(seen, 1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    window->RemoveEventHook(hook);
    Push(KeyDown(SDL_SCANCODE_LEFT));
    window->PumpEvents();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);

    // No key-up is pushed, so the loss of focus alone must release the held key.
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focusLost);
    window->PumpEvents();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(WindowTest, QuitEndsThePumpAndRawDrawHooksRunOnPresent) {
    SDL_Renderer* drawnWith = nullptr;
    window->AddRawDrawHook([&](SDL_Renderer* r) { drawnWith = r; });
    window->Present();
    EXPECT_EQ(drawnWith, window->Raw());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(window->PumpEvents());
}

class QuitAfterFrames : public Component {
public:
    int frames = 0;

protected:
    void Update() override {
        if (++frames == 3) Engine::Current().RequestQuit();
    }
};

TEST_F(WindowTest, TheLoopRendersEveryFrameUntilTheGameQuits) {
    Engine engine;
    auto* counter = GameObject::Create("Counter")->AddComponent<QuitAfterFrames>();
    int drawn = 0;
    engine.System<RenderSystem>().AddOverlay(0, [&](Renderer2D&) { ++drawn; });
    WindowDriver driver(*window);
    driver.Attach(engine);
    while (auto delta = driver.NextFrame()) {
        engine.Frame(*delta);
        driver.FrameDone();
        // Checked after the frame is done, so the third frame, which asks to quit, is still drawn
        // and both counts reach 3.
        if (engine.QuitRequested()) break;
    }
    driver.Detach(engine);
    EXPECT_EQ(counter->frames, 3);
    EXPECT_EQ(drawn, 3);
    EXPECT_EQ(engine.System<RenderSystem>().Target(), nullptr);
}

// The window draws by difference: a frame that draws what the window already shows is not presented again,
// one that changes something is, and so is any frame after the window was exposed; a hidden window is not
// drawn at all.
TEST_F(WindowTest, OnlyAChangedOrExposedFrameIsPresentedAndAHiddenWindowDrawsNothing) {
    Engine engine;
    engine.System<RenderSystem>().SetTarget(window.get());
    Color colour{1.0f, 0.0f, 0.0f, 1.0f};
    int drawn = 0;
    // The colour is captured by reference, so assigning it between frames changes what the next
    // one draws.
    engine.System<RenderSystem>().AddOverlay(0, [&](Renderer2D& r) {
        ++drawn;
        r.DrawRect({100.0f, 100.0f, 200.0f, 200.0f}, colour);
    });
    auto frame = [&] {
        engine.Frame(1.0f / 60.0f);
        return window->Present();
    };
    auto windowEvent = [&](SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        Push(e);
        window->PumpEvents();
    };

    EXPECT_TRUE(frame()) << "the first frame";
    EXPECT_FALSE(frame()) << "nothing changed";
    colour = Color{0.0f, 0.0f, 1.0f, 1.0f};
    EXPECT_TRUE(frame()) << "a colour changed";
    EXPECT_FALSE(frame());
    // The colour stays blue, so only the exposure can cause the next present.
    windowEvent(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_TRUE(frame()) << "exposed: what it showed is lost";

    windowEvent(SDL_WINDOWEVENT_HIDDEN);
    const int drawnBefore = drawn;
    // Changed while hidden, so the refusal below cannot be put down to an unchanged picture.
    colour = Color{0.0f, 1.0f, 0.0f, 1.0f};
    EXPECT_FALSE(frame()) << "hidden";
    EXPECT_EQ(drawn, drawnBefore);
    windowEvent(SDL_WINDOWEVENT_SHOWN);
    EXPECT_TRUE(frame()) << "shown again";
    EXPECT_EQ(drawn, drawnBefore + 1);
    engine.System<RenderSystem>().SetTarget(nullptr);
}

}  // namespace
