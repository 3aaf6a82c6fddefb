/*
 * Drives the ImGui debug panel with made-up SDL events and checks visibility, clicks and which
 * pointer input it claims. F1 opens the panel, and frames must then be drawn before a click can
 * land, because ImGui works out what lies under the pointer while drawing. A click runs the
 * matching entry in DebugOptions, and each entry leaves its label in a shared list. The tests are
 * built only when the debug macro is defined.
 */
#ifdef NIBBOLT_DEBUG_BUILD

#include "engine/platform/debug/DebugPanel.h"

#include "engine/base/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <stdexcept>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

SDL_Event Key(SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// A real panel on SDL's dummy video driver and software renderer: no display needed.
class DebugPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this hint when the video subsystem starts, so it has to be set first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("panel", 0, 0, 540, 960, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        // The order added here is the order drawn, and gives the indexes for Button: 0 Give Money,
        // 1 Give Gems, 2 Broken.
        options.Add({"Give Money", "Default", 0, [this] { ran.push_back("Give Money"); }});
        options.Add({"Give Gems", "Default", 0, [this] { ran.push_back("Give Gems"); }});
        options.Add({"Broken", "Default", 0, [] { throw std::runtime_error("no such test save"); }});
    }
    void TearDown() override {
        panel.reset();  // ImGui lets go of the renderer before it goes
        // gtest runs TearDown even when an ASSERT in SetUp has failed, so either pointer may still
        // be null.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            SDL_RenderClear(renderer);
            panel->Render(window, renderer);
            SDL_RenderPresent(renderer);
        }
    }
    bool MoveTo(int x, int y) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = x;
        motion.motion.y = y;
        return panel->ProcessEvent(motion);
    }
    // A click as the window loop delivers it: the pointer moves there, the button goes down for a frame and up.
    void ClickAt(int x, int y) {
        MoveTo(x, y);
        // ImGui needs a frame to notice that the pointer is over the button before the press
        // counts. The button then fires on release, which needs the press to have been seen in a
        // frame of its own.
        Frames(1);
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.button = SDL_BUTTON_LEFT;
        down.button.x = x;
        down.button.y = y;
        panel->ProcessEvent(down);
        Frames(1);
        SDL_Event up = down;
        up.type = SDL_MOUSEBUTTONUP;
        panel->ProcessEvent(up);
        Frames(1);
    }
    // Where the n-th button of the first category sits, from the style the panel draws with.
    SDL_Point Button(int index) const {
        const ImGuiStyle& style = ImGui::GetStyle();
        const float row = ImGui::GetFrameHeight() + style.ItemSpacing.y;
        // Adds the title bar and padding, then skips index + 1 rows, the first being the category
        // header. With a frame height of 19, spacing of 4 and padding of 8, index 1 gives a top of
        // 10 + 19 + 8 + 46 = 83 and a y of 92. Needs an ImGui context, so the panel must have been
        // drawn before.
        const float top = 10.0f + ImGui::GetFrameHeight() + style.WindowPadding.y + row * static_cast<float>(index + 1);
        return {static_cast<int>(10.0f + style.WindowPadding.x + 8.0f),
                static_cast<int>(top + ImGui::GetFrameHeight() * 0.5f)};
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Declared above panel, which uses it: the panel shows actions that SetUp adds after building
    // it, and options must outlive it.
    DebugOptions options;
    std::unique_ptr<DebugPanel> panel = std::make_unique<DebugPanel>(options);
    std::vector<std::string> ran;
};

TEST_F(DebugPanelTest, F1TogglesThePanelAndKeyRepeatsDoNot) {
    EXPECT_FALSE(panel->Visible());
    EXPECT_FALSE(panel->ProcessEvent(Key(SDLK_a)));
    EXPECT_TRUE(panel->ProcessEvent(Key(SDLK_F1)));
    EXPECT_TRUE(panel->Visible());
    // A key repeat is still taken from the game, but holding F1 down does not make the panel
    // flicker.
    EXPECT_TRUE(panel->ProcessEvent(Key(SDLK_F1, true)));
    EXPECT_TRUE(panel->Visible());
    EXPECT_TRUE(panel->ProcessEvent(Key(SDLK_F1)));
    EXPECT_FALSE(panel->Visible());
}

TEST_F(DebugPanelTest, AHiddenPanelDrawsNothingAndStartsNoImGui) {
    Frames(3);
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
}

TEST_F(DebugPanelTest, ClickingAListedActionRunsIt) {
    panel->ProcessEvent(Key(SDLK_F1));
    Frames(3);  // ImGui sizes an auto-resized window before it shows it
    ClickAt(Button(1).x, Button(1).y);
    EXPECT_THAT(ran, ElementsAre("Give Gems"));
    ClickAt(Button(0).x, Button(0).y);
    EXPECT_THAT(ran, ElementsAre("Give Gems", "Give Money"));
}

TEST_F(DebugPanelTest, AFailingActionIsLoggedAndThePanelGoesOn) {
    LogCapture log;
    panel->ProcessEvent(Key(SDLK_F1));
    Frames(3);
    ClickAt(Button(2).x, Button(2).y);
    EXPECT_THAT(log.Lines(LogLevel::Error), ElementsAre("no such test save"));
    // A second click after the error shows that the panel still draws and still takes input.
    ClickAt(Button(0).x, Button(0).y);
    EXPECT_THAT(ran, ElementsAre("Give Money"));
}

TEST_F(DebugPanelTest, PointerInputOverThePanelIsTakenAndElsewhereLeftToTheGame) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 30;
    down.button.y = 60;
    EXPECT_FALSE(panel->ProcessEvent(down));  // hidden
    // The matching release ends the press, so no button counts as held when the panel opens.
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    panel->ProcessEvent(up);
    panel->ProcessEvent(Key(SDLK_F1));
    Frames(3);
    // Each answer follows what the pointer was over in the last drawn frame.
    MoveTo(500, 900);
    Frames(1);
    EXPECT_FALSE(MoveTo(501, 900));
    MoveTo(Button(0).x, Button(0).y);
    Frames(1);
    EXPECT_TRUE(MoveTo(Button(0).x + 1, Button(0).y));
    // Moving over a button without pressing it runs nothing.
    EXPECT_THAT(ran, IsEmpty());
}

TEST_F(DebugPanelTest, AHiddenPanelNoLongerTakesThePointer) {
    panel->ProcessEvent(Key(SDLK_F1));
    Frames(3);
    panel->SetVisible(false);
    Frames(1);
    EXPECT_FALSE(panel->Visible());
    // The pointer goes to where a button was drawn before, so a leftover claim on that area would
    // show here.
    EXPECT_FALSE(MoveTo(Button(0).x, Button(0).y));
}

}  // namespace
}  // namespace engine

#endif  // NIBBOLT_DEBUG_BUILD
