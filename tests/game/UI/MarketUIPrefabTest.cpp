// The market scenes' interface prefab as a player sees it on the 540x960 window.
#include "game/Configuration/ConfigurationService.h"
#include "game/FTUE/FTUETestSetup.h"
#include "game/Warnings/MarketWarningController.h"
#include "game/Warnings/MarketWarningTestSource.h"

#include "engine/render/Fonts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MaskHole.h"
#include "engine/ui/RectIntersection.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace game {
namespace {

// Edges count as inside, so a rect flush with the outer one passes. There is no tolerance:
// rounding that puts an edge past the limit by any amount fails the check.
bool Inside(const engine::RectF& inner, const engine::RectF& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// 48 window pixels on the 540-pixel-wide window.
constexpr float MinTouchTarget = 48.0f * 1080.0f / 540.0f;

class MarketUIPrefabTest : public FTUETestSetup {
protected:
    // The scene is built before a test body starts, so a test on this fixture cannot change the
    // saved flags the build reads. Tests that need other flags use a fixture that sets them first.
    MarketUIPrefabTest() { BuildScene(); }
    engine::GameObject* Root() const { return Find("MarketUI"); }
};

TEST_F(MarketUIPrefabTest, EveryTextFitsItsBoxInDejaVu) {
    const auto texts = Root()->GetComponentsInChildren<engine::Text>(true);
    // Without this floor the loop below would pass on a prefab in which no text was found.
    ASSERT_GE(texts.size(), 3u);
    for (const engine::Text* text : texts) {
        // The measuring call takes a whole font size, so a fractional one is rounded to the
        // nearest: 27.6 is measured as 28.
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
    // A hole is judged by its HoleRect, the area it cuts, and not by the rect of its object as the
    // graphics above are.
    for (const engine::MaskHole* hole : Root()->GetComponentsInChildren<engine::MaskHole>(true))
        EXPECT_TRUE(Inside(hole->HoleRect(), engine::Canvas::ReferenceRect())) << hole->Name();
}

TEST_F(MarketUIPrefabTest, TheWarningIconAndTheHolesAreLargeEnoughToTouch) {
    // The icon template sits in an inactive holder; copies take its size.
    auto* controller = MarketWarningController::Instance();
    // An assertion, not an expectation, because the next line dereferences the controller.
    ASSERT_NE(controller, nullptr);
    const engine::Vector2 icon = controller->warningTemplate->GetComponent<engine::RectTransform>()->Size();
    // The minimum works out at 48 * 1080 / 540 = 96 canvas units, twice the window pixels.
    EXPECT_GE(icon.x, MinTouchTarget);
    EXPECT_GE(icon.y, MinTouchTarget);
    for (const char* path : {"MarketUI/FTUEOverlay/HoleJoystick", "MarketUI/FTUEOverlay/HoleButtonUpgrade",
                             "MarketUI/FTUEOverlay/HoleMarkets"}) {
        const engine::RectF hole = Find(path)->GetComponent<engine::MaskHole>()->HoleRect();
        EXPECT_GE(hole.width, MinTouchTarget) << path;
        EXPECT_GE(hole.height, MinTouchTarget) << path;
    }
}

// Every generator and every assistant of the market with the most of them.
size_t MostWarningSourcesOfAMarket() {
    size_t most = 0;
    // The two counts are added within one market before the maximum is taken: markets with 4 + 3
    // and 6 + 0 sources give 7, not the 9 that separate maxima would give. With no markets the
    // result stays 0.
    for (const auto& [type, market] : ConfigurationService::MarketConfigurations())
        most = std::max(most, market->GeneratorsConfigurations.Count() + market->AssistantsConfigurations.Count());
    return most;
}

// After the tutorial, with the gear and the shop button shown.
class MarketWarningsLayoutTest : public FTUETestSetup {
protected:
    // Both flags have to be in the save before BuildScene, since the interface is set up from them
    // as it is built.
    MarketWarningsLayoutTest() {
        Saved().FTUEInProgress = false;
        Saved().JoystickFTUEDone = true;
        BuildScene();
    }
};

TEST_F(MarketWarningsLayoutTest, EveryWarningOfTheBusiestMarketIsShownInsideTheWindowClearOfTheButtons) {
    const size_t sources = MostWarningSourcesOfAMarket();
    ASSERT_GE(sources, 7u);  // the seven of the report at least
    auto* controller = MarketWarningController::Instance();
    // Each warning needs a source of its own, because the controller refuses a second warning for
    // a source it already shows.
    for (size_t i = 0; i < sources; ++i)
        controller->AddWarning(MarketWarningTestSource::Create("Source " + std::to_string(i),
                                                               "icons/warning_broken_generator"));
    // The icons were added without a frame in between, so the row is laid out here before any rect
    // is read.
    h.Engine().System<engine::UiSystem>().RefreshLayout();

    // What else the interface shows around the row: the buttons and the currency bar.
    const std::vector<std::string> neighbours = {
        "MarketUI/OptionsButton",          "MarketUI/ShopButton",           "MarketUI/BuffButtons",
        "MarketUI/RewardedMoneyButton",    "MarketUI/MenuBar/UpgradesButton", "MarketUI/MenuBar/MarketsButton",
        "MarketUI/MenuBar/Zoom",           "MarketUI/HUD/CurrencyBar/MoneyDisplay",
        "MarketUI/HUD/CurrencyBar/GemsDisplay", "MarketUI/HUD/CurrencyBar/TicketsDisplay"};
    // The overlap checks read a neighbour's rect whether or not it is shown. These two assertions
    // make sure that the saved flags really brought up both buttons.
    ASSERT_TRUE(Find("MarketUI/OptionsButton")->ActiveInHierarchy());
    ASSERT_TRUE(Find("MarketUI/ShopButton")->ActiveInHierarchy());
    std::vector<engine::RectF> shown;
    for (engine::Transform* child : Find("MarketUI/Warnings")->transform()->Children()) {
        // Inactive children are not on screen and would spoil both the overlap checks and the
        // final count.
        if (!child->gameObject()->ActiveInHierarchy()) continue;
        const engine::RectF icon = RectOf(child->gameObject());
        EXPECT_TRUE(Inside(icon, engine::Canvas::ReferenceRect())) << "icon " << shown.size();
        for (const std::string& path : neighbours) {
            const engine::RectF overlap = engine::RectIntersection(icon, RectOf(Find(path)));
            // Sharing an edge is allowed: icons spanning 0 to 130 and 130 to 260 meet in a strip
            // of zero width. An overlap needs both a width and a height.
            EXPECT_TRUE(overlap.width == 0.0f || overlap.height == 0.0f) << "icon " << shown.size() << " on " << path;
        }
        // Comparing with the icons already accepted covers each pair once. The icon joins the list
        // after this loop, so it is not compared with itself.
        for (const engine::RectF& other : shown) {
            const engine::RectF overlap = engine::RectIntersection(icon, other);
            EXPECT_TRUE(overlap.width == 0.0f || overlap.height == 0.0f) << "icon " << shown.size();
        }
        EXPECT_GE(icon.width, MinTouchTarget);
        shown.push_back(icon);
    }
    // The loop judges just the icons it finds, so a warning that was dropped or left hidden shows
    // up here as a smaller count.
    EXPECT_EQ(shown.size(), sources);
}

}  // namespace
}  // namespace game
