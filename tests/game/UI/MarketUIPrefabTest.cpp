// The market scenes' interface prefab as a player sees it on the 540x960 window.
#include "game/FTUE/FTUETestSetup.h"
#include "game/UI/MarketWarningController.h"

#include "engine/render/Fonts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MaskHole.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace game {
namespace {

// Edges may touch: a box from 0 to 1080 lies inside an outer one from 0 to 1080, while one that
// starts at 1 with the same width ends at 1081 and fails.
bool Inside(const engine::RectF& inner, const engine::RectF& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// 48 window pixels on the 540-pixel-wide window.
constexpr float MinTouchTarget = 48.0f * 1080.0f / 540.0f;

class MarketUIPrefabTest : public FTUETestSetup {
protected:
    // Builds the scene before a test body runs, because Root() looks the prefab up by name in that
    // scene.
    MarketUIPrefabTest() { BuildScene(); }
    engine::GameObject* Root() const { return Find("MarketUI"); }
};

TEST_F(MarketUIPrefabTest, EveryTextFitsItsBoxInDejaVu) {
    const auto texts = Root()->GetComponentsInChildren<engine::Text>(true);
    // Keeps the loop from passing merely because the search found no texts.
    ASSERT_GE(texts.size(), 3u);
    for (const engine::Text* text : texts) {
        // Measure takes a whole font size, so a fractional one is rounded to the nearest: 27.6 is
        // measured as 28.
        const engine::Vector2 size =
            engine::Fonts::Measure(text->text, static_cast<int>(std::lround(text->fontSize)), text->bold);
        const engine::RectF box = RectOf(text->gameObject());
        EXPECT_LE(size.x, box.width) << text->text;
        EXPECT_LE(size.y, box.height) << text->text;
    }
}

TEST_F(MarketUIPrefabTest, NothingIsDrawnOrCutOutsideTheCanvas) {
    for (const engine::Graphic* graphic : Root()->GetComponentsInChildren<engine::Graphic>(true))
        EXPECT_TRUE(Inside(RectOf(graphic->gameObject()), engine::Canvas::ReferenceRect())) << graphic->Name();
    // A hole reports its own rectangle through HoleRect, so it is checked apart from the graphics
    // above.
    for (const engine::MaskHole* hole : Root()->GetComponentsInChildren<engine::MaskHole>(true))
        EXPECT_TRUE(Inside(hole->HoleRect(), engine::Canvas::ReferenceRect())) << hole->Name();
}

TEST_F(MarketUIPrefabTest, TheWarningIconAndTheHolesAreLargeEnoughToTouch) {
    // The icon template sits in an inactive holder; copies take its size.
    auto* controller = MarketWarningController::Instance();
    // Stops the test here, since the next line dereferences the controller.
    ASSERT_NE(controller, nullptr);
    const engine::Vector2 icon = controller->warningTemplate->GetComponent<engine::RectTransform>()->Size();
    // The limit works out at 48 * 1080 / 540 = 96 canvas units, and width and height must both
    // reach it.
    EXPECT_GE(icon.x, MinTouchTarget);
    EXPECT_GE(icon.y, MinTouchTarget);
    for (const char* path : {"MarketUI/FTUEOverlay/HoleJoystick", "MarketUI/FTUEOverlay/HoleButtonUpgrade",
                             "MarketUI/FTUEOverlay/HoleMarkets"}) {
        // The path is printed on failure because the three holes share these assertions.
        const engine::RectF hole = Find(path)->GetComponent<engine::MaskHole>()->HoleRect();
        EXPECT_GE(hole.width, MinTouchTarget) << path;
        EXPECT_GE(hole.height, MinTouchTarget) << path;
    }
}

}  // namespace
}  // namespace game
