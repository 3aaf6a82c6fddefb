/*
 * Checks how an overlay with holes treats touches and how it is drawn. SetUp() puts two buttons on
 * the canvas and then a full-screen overlay above them, with a TouchFilter on the overlay and two
 * MaskHole children. Touches depend on the filter's target: they reach a button through the
 * targeted hole while that hole is shown. Drawing depends on which holes are shown, whether or not
 * one is the target.
 */
#include "UiTest.h"

#include "engine/ui/Button.h"
#include "engine/ui/MaskHole.h"
#include "engine/ui/TouchFilter.h"

namespace uitest {
namespace {

using engine::RectF;
using engine::Vector2;

// The first two points are the centres of the buttons made in SetUp(), for example 100 + 200 / 2 =
// 200 and 100 + 100 / 2 = 150, so they have to move with those rects. The third lies outside both
// holes.
constexpr Vector2 kUpgrade{200, 150};
constexpr Vector2 kMarkets{700, 150};
constexpr Vector2 kElsewhere{540, 1200};

// Two menu buttons under a full-screen tutorial overlay with a hole over each.
class MaskHoleTest : public UiTest {
protected:
    void SetUp() override {
        auto* canvas = MakeCanvas();
        auto* upgrade = MakeImage("BtnUpgrade", canvas->gameObject(), {100, 100, 200, 100});
        upgrade->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([this] { ++upgradeClicks; });
        auto* markets = MakeImage("BtnMarkets", canvas->gameObject(), {600, 100, 200, 100});
        markets->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([this] { ++marketsClicks; });

        // Made after the buttons, so it lies above them and is hit first.
        overlay = MakeImage("Overlay", canvas->gameObject(), {0, 0, 1080, 1920});
        overlay->color = {0, 0, 0, 0.7f};
        filter = overlay->gameObject()->AddComponent<engine::TouchFilter>();
        upgradeHole = engine::GameObject::Create("HoleUpgrade", overlay->transform())->AddComponent<engine::MaskHole>();
        upgradeHole->gameObject()->AddComponent<engine::RectTransform>();
        upgradeHole->overlay = overlay;
        // This hole takes its place from the button's rect, while the other one is given a rect of
        // its own that equals its button's. The tests thus run through both ways of placing a
        // hole.
        upgradeHole->fitTarget = upgrade->GetComponent<engine::RectTransform>();
        marketsHole = MakeRect("HoleMarkets", overlay->gameObject(), {600, 100, 200, 100})
                          ->gameObject()->AddComponent<engine::MaskHole>();
        marketsHole->overlay = overlay;
    }
    engine::Image* overlay = nullptr;
    engine::TouchFilter* filter = nullptr;
    engine::MaskHole* upgradeHole = nullptr;
    engine::MaskHole* marketsHole = nullptr;
    int upgradeClicks = 0;
    int marketsClicks = 0;
};

TEST_F(MaskHoleTest, TouchesPassOnlyInsideTheTargetedHoleAndTheTargetCanBeSwitched) {
    filter->SetTarget(upgradeHole);
    Click(kUpgrade);
    Click(kMarkets);
    EXPECT_EQ(upgradeClicks, 1);
    EXPECT_EQ(marketsClicks, 0);
    EXPECT_EQ(HitAt(kElsewhere), overlay->gameObject());
    EXPECT_EQ(HitAt(kMarkets), overlay->gameObject());  // a hole that is not the target lets nothing through

    filter->SetTarget(marketsHole);
    Click(kUpgrade);
    Click(kMarkets);
    EXPECT_EQ(upgradeClicks, 1);
    EXPECT_EQ(marketsClicks, 1);
}

TEST_F(MaskHoleTest, WithoutAShownTargetTheOverlayTakesEveryTouchUntilItIsHidden) {
    Click(kUpgrade);
    filter->SetTarget(marketsHole);
    // The filter still points at this hole, but a hidden target opens nothing.
    marketsHole->gameObject()->SetActive(false);
    Click(kMarkets);
    EXPECT_EQ(upgradeClicks + marketsClicks, 0);

    overlay->gameObject()->SetActive(false);
    Click(kUpgrade);
    Click(kMarkets);
    EXPECT_EQ(upgradeClicks, 1);
    EXPECT_EQ(marketsClicks, 1);
}

float Area(const RectF& r) { return r.width * r.height; }

// The comparisons are strict, so rects that merely share an edge do not overlap. Pieces of the
// overlay border the holes: one ending at x = 100 beside a hole starting there has to count as
// clear.
bool Overlap(const RectF& a, const RectF& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(MaskHoleTest, TheOverlayIsDrawnEverywhereButInsideItsShownHoles) {
    auto calls = Draw().calls;
    std::vector<RectF> fragments;
    // A piece of the overlay shows up as a clip, a rect with the overlay's 0.7 alpha and the end
    // of the clip. The alpha has to match the one set in SetUp(), or no piece is found. Writing i
    // + 2 < size() avoids the unsigned wrap that size() - 2 would give on a short list.
    for (size_t i = 0; i + 2 < calls.size(); ++i)
        if (calls[i].kind == DrawCall::Kind::PushClip && calls[i + 1].kind == DrawCall::Kind::Rect &&
            calls[i + 1].color.a == 0.7f && calls[i + 2].kind == DrawCall::Kind::PopClip)
            fragments.push_back(calls[i].rect);
    const RectF holes[] = {{100, 100, 200, 100}, {600, 100, 200, 100}};
    float area = 0;
    for (const auto& fragment : fragments) {
        area += Area(fragment);
        for (const auto& hole : holes) EXPECT_FALSE(Overlap(fragment, hole));
    }
    // The area alone could hide a piece lying over a hole, and the overlap check alone could hide
    // a gap, so both are needed: 2073600 - 2 * 20000 = 2033600.
    EXPECT_FLOAT_EQ(area, 1080.0f * 1920.0f - Area(holes[0]) - Area(holes[1]));

    // A hidden hole is filled in again: the overlay is cut around the other hole only.
    upgradeHole->gameObject()->SetActive(false);
    area = 0;
    // Summing every clip works because the overlay's pieces are the only clips in this scene.
    for (const auto& c : Draw().Only(DrawCall::Kind::PushClip)) area += Area(c.rect);
    EXPECT_FLOAT_EQ(area, 1080.0f * 1920.0f - Area(holes[1]));
}

}  // namespace
}  // namespace uitest
