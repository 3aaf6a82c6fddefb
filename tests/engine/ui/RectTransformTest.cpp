/*
 * Checks how anchors, pivot, offsets and scale turn into canvas rects, and how canvas positions
 * map to window pixels and back to clicks. The reference canvas is 1080x1920 with y growing
 * upwards from the bottom left, while window pixels count y downwards from the top. Rects are read
 * straight after the fields are set, with no layout pass between. The later tests look elements up
 * by name through UiTargetResolver and feed the point it returns to the input system.
 */
#include "UiTest.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiTargetResolver.h"

namespace uitest {
namespace {

using engine::RectF;
using engine::Vector2;

// Values are canvas units. The size is the anchor span times the parent's size plus sizeDelta, and
// the pivot point is the anchor point plus anchoredPosition. For the top-right case the pivot
// lands on (1080 - 10, 1920 - 20), and taking off 200x100 gives (870, 1800).
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    RectF expected;
};

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectOnTheCanvas) {
    const AnchorCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {490, 910, 100, 100}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {20, 30, 1040, 1860}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100}, {870, 1800, 200, 100}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-100, 120}, {50, 50, 980, 120}},
    };
    auto* canvas = MakeCanvas();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rt = engine::GameObject::Create(c.name, canvas->transform())->AddComponent<engine::RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        ExpectRect(rt->CanvasRect(), c.expected);
    }
}

TEST_F(RectTransformTest, ChildrenAreLaidOutInTheirParentsRect) {
    auto* canvas = MakeCanvas();
    auto* panel = MakeRect("Panel", canvas->gameObject(), {100, 200, 400, 300});
    auto* fill = engine::GameObject::Create("Fill", panel->transform())->AddComponent<engine::RectTransform>();
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    fill->sizeDelta = {0, 0};
    auto* badge = engine::GameObject::Create("Badge", panel->transform())->AddComponent<engine::RectTransform>();
    badge->anchorMin = badge->anchorMax = {1, 0.5f};
    badge->pivot = {0, 0.5f};
    badge->anchoredPosition = {10, 0};
    badge->sizeDelta = {50, 20};

    ExpectRect(fill->CanvasRect(), {100, 200, 400, 300});
    // The anchor is the middle of the panel's right edge, (500, 350). Ten units further right is
    // the badge's left-middle pivot, so its bottom is 350 - 20 / 2 = 340.
    ExpectRect(badge->CanvasRect(), {510, 340, 50, 20});
    // Moving the parent carries the children.
    panel->anchoredPosition = {0, 0};
    ExpectRect(badge->CanvasRect(), {410, 140, 50, 20});
}

TEST_F(RectTransformTest, TransformScaleShrinksTheSubtreeAboutThePivot) {
    auto* canvas = MakeCanvas();
    auto* frame = engine::GameObject::Create("Frame", canvas->transform())->AddComponent<engine::RectTransform>();
    frame->sizeDelta = {400, 400};
    auto* corner = engine::GameObject::Create("Corner", frame->transform())->AddComponent<engine::RectTransform>();
    corner->anchorMin = corner->anchorMax = corner->pivot = {0, 1};
    corner->sizeDelta = {100, 100};

    frame->transform()->SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(frame->CanvasRect(), {440, 860, 200, 200});
    // The frame halves about its centre (540, 960), which puts its top-left corner at (440, 1060).
    // The corner element hangs from there at half of its 100 units.
    ExpectRect(corner->CanvasRect(), {440, 1010, 50, 50});
    EXPECT_FLOAT_EQ(frame->Size().x, 400.0f);  // the layout size does not scale

    // A popup before it pops in: everything folds onto the pivot, and placing an element there still works.
    frame->transform()->SetLocalScale({0, 0, 1});
    ExpectRect(corner->CanvasRect(), {540, 960, 0, 0});
    // No expectation follows, because a parent scaled to zero cannot be inverted to find a local
    // position: the call just has to return.
    corner->SetPivotCanvasPosition({540, 960});
}

TEST_F(RectTransformTest, PivotCanvasPositionRoundTripsUnderAScaledParent) {
    auto* canvas = MakeCanvas();
    auto* frame = MakeRect("Frame", canvas->gameObject(), {100, 100, 600, 600});
    frame->transform()->SetLocalScale({2, 2, 1});
    auto* knob = MakeRect("Knob", frame->gameObject(), {0, 0, 40, 40});
    // Set before the position, because moving the pivot afterwards would shift the rect about the
    // placed point.
    knob->pivot = {0.5f, 0.5f};

    knob->SetPivotCanvasPosition({300, 500});
    EXPECT_NEAR(knob->PivotCanvasPosition().x, 300.0f, 1e-3f);
    EXPECT_NEAR(knob->PivotCanvasPosition().y, 500.0f, 1e-3f);
    // The knob's 40 units show as 80 under the doubled parent, so its corner lies 40 below and
    // left of the pivot at (300, 500).
    ExpectRect(knob->CanvasRect(), {260, 460, 80, 80});
}

struct WindowCase {
    int width, height;
    Vector2 barCentre;  // window pixels
    // The smaller of width / 1080 and height / 1920, so the whole canvas fits. For 1200x1000 that
    // is 1000 / 1920, about 0.5208. The bar's centre, 100 units above the bottom, then lands at
    // 1000 - 52.083 = 947.917 pixels.
    float scaleFactor;
};

TEST_F(RectTransformTest, TheCanvasScalesWithTheWindowAndClicksLandWhereTheElementIsShown) {
    auto* canvas = MakeCanvas();
    auto* bar = engine::GameObject::Create("Bar", canvas->transform());
    auto* rt = bar->AddComponent<engine::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = {0, 200};
    bar->AddComponent<engine::Image>();
    int clicks = 0;
    bar->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });

    // A portrait window at the reference ratio, then a wide one letterboxed left and right.
    const WindowCase cases[] = {{540, 960, {270, 910}, 0.5f}, {1200, 1000, {600, 947.9167f}, 1000.0f / 1920.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine::Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(engine::Canvas::ScaleFactor(), c.scaleFactor, 1e-4f);
        auto centre = engine::UiTargetResolver::WindowCenter("Bar");
        // Has to stop the test on failure, since the lines below dereference the result.
        ASSERT_TRUE(centre);
        EXPECT_NEAR(centre->x, c.barCentre.x, 1e-2f);
        EXPECT_NEAR(centre->y, c.barCentre.y, 1e-2f);

        int before = clicks;
        // Clicking at the resolver's own answer ties both mappings together: canvas to window for
        // the lookup, and window to canvas for the hit.
        engine::Input::PointerDown(*centre);
        engine::Input::PointerUp(*centre);
        Frame();
        EXPECT_EQ(clicks, before + 1);
    }
    // The letterbox margin of the wide window is outside the canvas.
    engine::Input::PointerDown({100, 990});
    engine::Input::PointerUp({100, 990});
    Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(RectTransformTest, TheNamedTargetResolverFindsOnlyShownUiObjects) {
    auto* canvas = MakeCanvas();
    auto* shown = MakeRect("BtnContinue", canvas->gameObject(), {0, 0, 100, 100});
    auto* hidden = MakeRect("BtnHidden", canvas->gameObject(), {0, 0, 100, 100});
    hidden->gameObject()->SetActive(false);
    // Has neither a RectTransform nor a canvas above it, so the name exists but has no place in
    // the window.
    engine::GameObject::Create("NotUi");

    EXPECT_TRUE(engine::UiTargetResolver::WindowCenter("BtnContinue"));
    EXPECT_FALSE(engine::UiTargetResolver::WindowCenter("BtnHidden"));
    EXPECT_FALSE(engine::UiTargetResolver::WindowCenter("NotUi"));
    EXPECT_FALSE(engine::UiTargetResolver::WindowCenter("Missing"));
    // Nothing about the button itself changes: switching off its canvas is enough to make a name
    // that resolved above fail.
    canvas->SetEnabled(false);
    EXPECT_FALSE(engine::UiTargetResolver::WindowCenter(shown->gameObject()->Name()));
}

}  // namespace
}  // namespace uitest
