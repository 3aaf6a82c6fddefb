/*
 * Builds small canvases in code, draws them into the recording renderer and checks which calls
 * come out. Covered are how alpha combines down the tree, which part of a filled image without a
 * sprite is drawn, and which objects are left out.
 */
#include "UiTest.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

using engine::FillMethod;
using engine::RectF;

class GraphicTest : public UiTest {};

TEST_F(GraphicTest, CanvasGroupAlphaMultipliesIntoEverythingBelowThroughTheFadeInterface) {
    auto* canvas = MakeCanvas();
    auto* panel = MakeImage("Panel", canvas->gameObject(), {0, 0, 500, 500});
    panel->color = {1, 1, 1, 0.8f};
    auto* label = MakeRect("Label", panel->gameObject(), {0, 0, 500, 100})->gameObject()->AddComponent<engine::Text>();
    label->text = "12.5";
    // Held through the interface that a fade would use, so the test also covers that route to the
    // groups and the text.
    engine::IAlphaTarget* outer = canvas->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::IAlphaTarget* inner = panel->gameObject()->AddComponent<engine::CanvasGroup>();
    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.5f);
    static_cast<engine::IAlphaTarget*>(label)->SetAlpha(0.5f);

    auto calls = Draw().calls;
    ASSERT_EQ(calls.size(), 2u);
    // The two groups give 0.5 * 0.5 = 0.25, which scales each graphic's own alpha: 0.8 becomes 0.2
    // for the panel and 0.5 becomes 0.125 for the label.
    EXPECT_FLOAT_EQ(calls[0].color.a, 0.8f * 0.25f);
    EXPECT_EQ(calls[1].kind, DrawCall::Kind::Text);
    EXPECT_EQ(calls[1].text, "12.5");
    EXPECT_FLOAT_EQ(calls[1].color.a, 0.5f * 0.25f);
    // The groups' factor is applied when drawing and is not written back into the label.
    EXPECT_FLOAT_EQ(label->Alpha(), 0.5f);
}

// drawn is a list so that an empty one can stand for nothing being drawn.
struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    std::vector<RectF> drawn;
};

TEST_F(GraphicTest, AFilledImageWithoutASpriteDrawsTheKeptPartOfItsRect) {
    // The image spans x 100 to 500 and y 100 to 300. A quarter of its width is 100, so filling
    // from the right starts at 500 - 100 = 400. The top half starts at y 200 because y grows
    // upwards.
    const FillCase cases[] = {
        {"from the left", FillMethod::Horizontal, 0, 0.25f, {{100, 100, 100, 200}}},
        {"from the right", FillMethod::Horizontal, 1, 0.25f, {{400, 100, 100, 200}}},
        {"from the top", FillMethod::Vertical, 1, 0.5f, {{100, 200, 400, 100}}},
        {"clamped above one", FillMethod::Vertical, 0, 3.0f, {{100, 100, 400, 200}}},
        {"empty", FillMethod::Horizontal, 0, 0.0f, {}},
        {"radial needs a sprite", FillMethod::Radial360, 0, 0.5f, {}},
    };
    auto* canvas = MakeCanvas();
    auto* image = MakeImage("Progress", canvas->gameObject(), {100, 100, 400, 200});
    image->imageType = engine::ImageType::Filled;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        auto drawn = Draw().Only(DrawCall::Kind::Rect);
        // Stops the test on a mismatch, since the loop below indexes both lists by the same count.
        ASSERT_EQ(drawn.size(), c.drawn.size());
        for (size_t i = 0; i < drawn.size(); ++i) ExpectRect(drawn[i].rect, c.drawn[i]);
    }
}

TEST_F(GraphicTest, HiddenObjectsAndDisabledGraphicsAreNotDrawn) {
    auto* canvas = MakeCanvas();
    MakeImage("Shown", canvas->gameObject(), {0, 0, 10, 10});
    MakeImage("Disabled", canvas->gameObject(), {0, 0, 10, 10})->SetEnabled(false);
    auto* hidden = MakeImage("Hidden", canvas->gameObject(), {0, 0, 10, 10});
    // Active itself, but it must vanish along with its inactive parent.
    MakeImage("UnderHidden", hidden->gameObject(), {0, 0, 5, 5});
    hidden->gameObject()->SetActive(false);
    EXPECT_EQ(Draw().Only(DrawCall::Kind::Rect).size(), 1u);

    canvas->gameObject()->SetActive(false);
    EXPECT_TRUE(Draw().calls.empty());
}

}  // namespace
}  // namespace uitest
