/*
 * Feeds hand-made SDL events to SdlInput::Handle and checks what arrives in the static Input
 * state. No window or event queue is needed, because each event is passed straight in. Axes and
 * pointer position can be read right after Handle, while presses and releases are read after
 * Input::BeginFrame. Handle's result tells whether the event was one it uses.
 */
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// The event is zeroed first, so fields not set here have a known value. Keys are given as
// scancodes, which name a position on the keyboard and not the letter its layout prints there.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Held keys outlive a test because the state is static. Releasing them before and after keeps a
// key from leaking, such as the Escape that one test never lets go.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override { SdlInput::ReleaseKeys(); }
    void TearDown() override { SdlInput::ReleaseKeys(); }
};

TEST_F(SdlInputTest, ArrowsAndWasdAreTheAxes) {
    struct Case {
        SDL_Scancode code;
        const char* axis;
        float value;
    };
    const Case cases[] = {{SDL_SCANCODE_LEFT, "Horizontal", -1}, {SDL_SCANCODE_A, "Horizontal", -1},
                          {SDL_SCANCODE_RIGHT, "Horizontal", 1}, {SDL_SCANCODE_D, "Horizontal", 1},
                          {SDL_SCANCODE_UP, "Vertical", 1},      {SDL_SCANCODE_W, "Vertical", 1},
                          {SDL_SCANCODE_DOWN, "Vertical", -1},   {SDL_SCANCODE_S, "Vertical", -1}};
    // Each key goes up before the next goes down; otherwise left and right would cancel and the
    // later cases would read 0.
    for (const auto& c : cases) {
        EXPECT_TRUE(SdlInput::Handle(KeyEvent(SDL_KEYDOWN, c.code)));
        EXPECT_EQ(Input::GetAxisRaw(c.axis), c.value) << SDL_GetScancodeName(c.code);
        SdlInput::Handle(KeyEvent(SDL_KEYUP, c.code));
        EXPECT_EQ(Input::GetAxisRaw(c.axis), 0.0f);
    }
}

TEST_F(SdlInputTest, TwoKeysOfOneDirectionNeedBothReleased) {
    // Both keys mean left, so each has to be tracked by itself. Had the first release cleared the
    // direction, the axis would read 0 with A still down.
    SdlInput::Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    SdlInput::Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A));
    SdlInput::Handle(KeyEvent(SDL_KEYUP, SDL_SCANCODE_LEFT));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    SdlInput::Handle(KeyEvent(SDL_KEYUP, SDL_SCANCODE_A));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(SdlInputTest, EscapeIsTheBackKeyAndRepeatsAreIgnored) {
    SdlInput::Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    Input::BeginFrame();
    EXPECT_TRUE(Input::BackPressedThisFrame());
    // The system sends repeats while a key is held. Counting one as a press would trigger Back
    // again and again during a long hold.
    SdlInput::Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, true));
    Input::BeginFrame();
    EXPECT_FALSE(Input::BackPressedThisFrame());
    EXPECT_FALSE(SdlInput::Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE)));
}

TEST_F(SdlInputTest, TheLeftMouseButtonIsThePointer) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 10;
    move.motion.y = 20;
    SdlInput::Handle(move);
    EXPECT_EQ(Input::PointerPosition(), (Vector2{10.0f, 20.0f}));
    // The right button is not used and Handle says so. The left press that follows carries its own
    // position, (30, 40), which replaces the one from the motion event.
    EXPECT_FALSE(SdlInput::Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)));
    SdlInput::Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 30, 40));
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerPressedThisFrame());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), (Vector2{30.0f, 40.0f}));
    SdlInput::Handle(MouseButton(SDL_MOUSEBUTTONUP, 35, 45));
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerReleasedThisFrame());
    EXPECT_FALSE(Input::PointerHeld());
}

}  // namespace
