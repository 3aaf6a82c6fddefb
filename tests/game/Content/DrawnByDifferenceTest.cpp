// The window draws each frame by difference: only the tiles whose draw calls changed since the last frame are
// drawn again. Over a busy bought-out market (the markets screen closing, the mascot walking the camera along,
// customers and assistants at work) every frame it shows must be the frame a full redraw gives, pixel for pixel.
#include "game/Content/ShippedContent.h"

#include "engine/input/Input.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace game::content {
namespace {

using DrawnByDifference = ShippedContent;

// "" when equal, else where the first differing pixel is.
std::string FirstDifference(const std::vector<uint8_t>& full, const std::vector<uint8_t>& partial, int width) {
    if (full.size() != partial.size()) return "the pictures differ in size";
    for (size_t i = 0; i < full.size(); ++i)
        if (full[i] != partial[i]) {
            const size_t pixel = i / 4;
            auto rgba = [&](const std::vector<uint8_t>& p) {
                return std::to_string(p[pixel * 4]) + "," + std::to_string(p[pixel * 4 + 1]) + "," +
                       std::to_string(p[pixel * 4 + 2]) + "," + std::to_string(p[pixel * 4 + 3]);
            };
            return "first differing pixel at (" + std::to_string(pixel % static_cast<size_t>(width)) + ", " +
                   std::to_string(pixel / static_cast<size_t>(width)) + "): " + rgba(full) + " drawn in full, " +
                   rgba(partial) + " by difference";
        }
    return "";
}

TEST_F(DrawnByDifference, ABusyMarketLooksFrameByFrameAsAFullRedrawWouldDrawIt) {
    harness::Harness h;
    PlayTestSaveIn("1.1-Market5UnlockedFull", MarketType::Pizzeria);
    h.LoadScene(ConfigurationService::GetMarketConfiguration(MarketType::Pizzeria)->Scene);
    h.Step(2);

    engine::OffscreenTarget direct(engine::Screen::Width(), engine::Screen::Height());
    engine::OffscreenTarget byDifference(engine::Screen::Width(), engine::Screen::Height());
    byDifference.Renderer().DrawByDifference(byDifference.PixelFormat());
    auto& render = h.Engine().System<engine::RenderSystem>();

    struct Phase {
        const char* what;
        int frames;
        float joystickX;
    };
    const std::vector<Phase> phases = {
        {"the markets screen open", 20, 0.0f},
        {"the markets screen closing", 30, 0.0f},
        {"walking, the camera following", 40, 1.0f},
        {"standing", 40, 0.0f},
    };
    // 32-pixel tiles over 540x960.
    const int allTiles = 17 * 30;
    int partialFrames = 0, fullFrames = 0;
    for (const Phase& phase : phases) {
        if (std::string(phase.what) == "the markets screen closing") engine::Input::PressBack();
        engine::Input::SetAxis("Horizontal", phase.joystickX);
        for (int frame = 0; frame < phase.frames; ++frame) {
            h.Step();
            render.RenderFrame(direct);
            render.RenderFrame(byDifference);
            byDifference.Renderer().ShowFrame(true);
            const std::string difference = FirstDifference(direct.Pixels(), byDifference.Pixels(), engine::Screen::Width());
            ASSERT_EQ(difference, "") << phase.what << ", frame " << frame;
            const int redrawn = byDifference.Renderer().RedrawnTiles();
            ASSERT_GE(redrawn, 0) << "the renderer draws directly";
            if (redrawn > 0 && redrawn < allTiles) ++partialFrames;
            if (redrawn == allTiles) ++fullFrames;
        }
    }
    engine::Input::SetAxis("Horizontal", 0.0f);
    // The path under test: frames that redrew part of the picture, beside the first that drew it all.
    EXPECT_GT(partialFrames, 20);
    EXPECT_GE(fullFrames, 1);
}

}  // namespace
}  // namespace game::content
