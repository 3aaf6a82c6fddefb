/*
 * Asks which object lies under a point, then clicks to see which button receives it. The fixture's
 * two overlapping images give points that hit both, one or neither. The tests change draw order,
 * canvas order, flags and groups, and check that the pointer goes to the topmost element that can
 * be hit, and from there to a button on it or on a parent.
 */
#include "UiTest.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

using engine::GameObject;

// Back covers 0 to 400 on both axes and Front 100 to 500. So (200, 200) lies on both, (50, 50) on
// Back only, (450, 450) on Front only and (700, 700) on neither.
class HitTestTest : public UiTest {
protected:
    // Two overlapping images, back drawn first.
    void SetUp() override {
        canvas = MakeCanvas();
        back = MakeImage("Back", canvas->gameObject(), {0, 0, 400, 400})->gameObject();
        front = MakeImage("Front", canvas->gameObject(), {100, 100, 400, 400})->gameObject();
    }
    engine::Canvas* canvas = nullptr;
    GameObject* back = nullptr;
    GameObject* front = nullptr;
};

TEST_F(HitTestTest, TheLastSiblingIsOnTopAndSetAsLastSiblingBringsAnElementForward) {
    EXPECT_EQ(HitAt({200, 200}), front);
    EXPECT_EQ(HitAt({50, 50}), back);
    EXPECT_EQ(HitAt({450, 450}), front);
    EXPECT_EQ(HitAt({700, 700}), nullptr);

    back->transform()->SetAsLastSibling();
    EXPECT_EQ(HitAt({200, 200}), back);
    // Drawing follows the same order.
    auto rects = Draw().Only(DrawCall::Kind::Rect);
    ASSERT_EQ(rects.size(), 2u);
    // The last rectangle drawn is the one on top, and that is now Back's.
    ExpectRect(rects[1].rect, {0, 0, 400, 400});
}

TEST_F(HitTestTest, AHigherSortOrderCanvasIsOnTopWhateverItsCreationOrder) {
    // Made after the fixture's canvas and covering the whole screen, so only its lower sort order
    // keeps it beneath.
    auto* low = MakeCanvas("Low", -5);
    auto* lowImage = MakeImage("LowImage", low->gameObject(), {0, 0, 1080, 1920})->gameObject();
    EXPECT_EQ(HitAt({200, 200}), front);

    // Now below -5, so the other canvas comes out on top.
    canvas->sortOrder = -10;
    EXPECT_EQ(HitAt({200, 200}), lowImage);
}

TEST_F(HitTestTest, WhatCannotBeHitLetsThePointerThrough) {
    front->GetComponent<engine::Image>()->raycastTarget = false;
    EXPECT_EQ(HitAt({200, 200}), back);

    // Each obstacle is undone before the next is set, so each one is shown to be enough by itself.
    front->GetComponent<engine::Image>()->raycastTarget = true;
    front->SetActive(false);
    EXPECT_EQ(HitAt({200, 200}), back);

    front->SetActive(true);
    front->GetComponent<engine::Image>()->SetEnabled(false);
    EXPECT_EQ(HitAt({200, 200}), back);
}

TEST_F(HitTestTest, ACanvasGroupThatDoesNotBlockRaycastsHidesItsWholeSubtreeFromThePointer) {
    auto* group = front->AddComponent<engine::CanvasGroup>();
    // Positions are relative to the parent: this covers 100 to 150 on the canvas, so (120, 120)
    // lies on the child, on Front and on Back.
    auto* child = MakeImage("Child", front, {0, 0, 50, 50})->gameObject();
    EXPECT_EQ(HitAt({120, 120}), child);

    group->blocksRaycasts = false;
    EXPECT_EQ(HitAt({120, 120}), back);
    // Back ends at 400, so with Front's subtree ignored nothing is left here.
    EXPECT_EQ(HitAt({450, 450}), nullptr);
}

TEST_F(HitTestTest, ANonInteractableGroupKeepsItsButtonsFromClickingButTheyStillBlock) {
    int frontClicks = 0, backClicks = 0;
    front->AddComponent<engine::Button>()->onClick.AddListener([&] { ++frontClicks; });
    back->AddComponent<engine::Button>()->onClick.AddListener([&] { ++backClicks; });
    auto* group = front->AddComponent<engine::CanvasGroup>();

    Click({200, 200});
    EXPECT_EQ(frontClicks, 1);

    group->interactable = false;
    Click({200, 200});
    EXPECT_EQ(frontClicks, 1);
    // Front still takes the hit although its button does not react, so the click must not fall
    // through to Back.
    EXPECT_EQ(backClicks, 0);
    EXPECT_FALSE(front->GetComponent<engine::Button>()->IsInteractable());
}

TEST_F(HitTestTest, AClickOnALabelReachesTheButtonAboveIt) {
    int clicks = 0;
    front->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    // Covers y 100 to 200 on the canvas, over the button's lower part. The text is what the
    // pointer hits, so the click has to be passed up to the parent that has the Button.
    auto* label = MakeRect("Label", front, {0, 0, 400, 100})->gameObject()->AddComponent<engine::Text>();
    label->text = "Continue";
    EXPECT_EQ(HitAt({200, 150}), label->gameObject());

    Click({200, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTestTest, AClickNeedsTheReleaseOverTheButtonThatWasPressed) {
    int frontClicks = 0, backClicks = 0;
    front->AddComponent<engine::Button>()->onClick.AddListener([&] { ++frontClicks; });
    back->AddComponent<engine::Button>()->onClick.AddListener([&] { ++backClicks; });

    // Pressed where only Front lies and released where only Back lies, so neither button gets both
    // halves of a click.
    Press({450, 450});
    Release({50, 50});
    EXPECT_EQ(frontClicks + backClicks, 0);

    // Moving away and back before letting go still clicks (nothing takes over the press).
    Press({450, 450});
    MoveTo({470, 470});
    Release({450, 450});
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(HitTestTest, AButtonIsClickedOncePerPressAcrossFrames) {
    int clicks = 0;
    front->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    Press({200, 200});
    // Frames that pass while the pointer is held must not count as clicks.
    Frame();
    Frame();
    EXPECT_EQ(clicks, 0);
    Release({200, 200});
    // One more frame after the release shows that the click is not repeated.
    Frame();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace uitest
