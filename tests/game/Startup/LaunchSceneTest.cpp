/*
 * Checks the layout of the privacy panel in the shipped launch scene, in canvas coordinates. The
 * fixture loads the scene and steps one frame, because the panel only shows itself then; the tests
 * compare text sizes with their boxes and the card's parts with each other.
 */
#include "game/Startup/LaunchTestSetup.h"

#include "engine/render/Fonts.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace game {
namespace {

// Shared edges count as inside, so a rectangle lies inside itself.
bool Inside(const engine::RectF& inner, const engine::RectF& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Strict comparisons let rectangles touch: x 0 with width 10 and x 10 do not overlap, since 10 <
// 10 is false.
bool Overlap(const engine::RectF& a, const engine::RectF& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class LaunchSceneTest : public LaunchTestSetup {
protected:
    LaunchSceneTest() {
        Launch();
        H().Step();
    }
    engine::RectF Rect(const std::string& path) {
        return H().Find("PrivacyPolicyInitialPanel/" + path)->GetComponent<engine::RectTransform>()->CanvasRect();
    }
};

// Texts do not wrap: each line has to fit its box at its size.
TEST_F(LaunchSceneTest, EveryTextOfThePanelFitsItsBox) {
    ASSERT_TRUE(PanelShown());
    const auto texts = Panel()->GetComponentsInChildren<engine::Text>();
    // Stops a panel without texts from passing the loop below unchecked.
    ASSERT_EQ(texts.size(), 4u);
    for (const engine::Text* text : texts) {
        // Measure takes a whole size, so the font size is rounded to the nearest integer: 35.6 is
        // measured as 36.
        const engine::Vector2 size =
            engine::Fonts::Measure(text->text, static_cast<int>(std::lround(text->fontSize)), text->bold);
        const engine::RectF box = text->GetComponent<engine::RectTransform>()->CanvasRect();
        EXPECT_LE(size.x, box.width) << text->text;
        EXPECT_LE(size.y, box.height) << text->text;
    }
}

TEST_F(LaunchSceneTest, TheCardHoldsTheTextsAndTheTwoButtonsApartOnTheScreen) {
    const engine::RectF card = Rect("Card");
    EXPECT_TRUE(Inside(card, engine::Canvas::ReferenceRect()));
    const std::vector<std::string> parts{"Card/Title", "Card/Body", "Card/btnContinue", "Card/btnPrivacyPolicy"};
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(Inside(Rect(parts[i]), card)) << parts[i];
        // Starting at i + 1 compares each pair once and no part with itself: four parts give six
        // pairs.
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(Overlap(Rect(parts[i]), Rect(parts[j]))) << parts[i] << " and " << parts[j];
    }
    // The dismiss area is the whole screen around the card.
    EXPECT_EQ(Rect("btnDismiss"), engine::Canvas::ReferenceRect());
}

}  // namespace
}  // namespace game
