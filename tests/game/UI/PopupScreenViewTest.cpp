/*
 * Drives two popups built from scene JSON through showing, hiding and awaiting, and checks the
 * panel's scale, the active state and the completion of the returned tasks. Showing pops the panel
 * in from zero scale; hiding squashes it and deactivates the popup when the squash ends, or at
 * once if the popup has no hide ease. The tests step simulated time to look at the states between.
 * Input is static state, so the fixture resets it before and after.
 */
#include "game/UI/PopupScreenView.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Two popups on a canvas, each with a panel, a close button and a background button; the second hides at once.
constexpr const char* Popups = R"({"objects": [
  {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
  {"id": 2, "name": "Popup", "parent": 1, "active": false, "components": [
    {"type": "RectTransform"},
    {"type": "PopupScreenView", "frame": 3, "closeButton": 4, "panelDismisserButton": 5}]},
  {"id": 3, "name": "Panel", "parent": 2, "components": [{"type": "RectTransform"}]},
  {"id": 4, "name": "Close", "parent": 3, "components": [{"type": "RectTransform"}, {"type": "Button"}]},
  {"id": 5, "name": "Dismisser", "parent": 1, "components": [{"type": "RectTransform"}, {"type": "Button"}]},
  {"id": 6, "name": "Instant", "parent": 1, "active": false, "components": [
    {"type": "RectTransform"},
    {"type": "PopupScreenView", "frame": 7, "hideEase": null}]},
  {"id": 7, "name": "Panel", "parent": 6, "components": [{"type": "RectTransform"}]}
]})";

class PopupScreenViewTest : public ::testing::Test {
protected:
    PopupScreenViewTest() {
        engine::Input::Reset();
        h.Engine().System<engine::InputSystem>();
        engine::SceneBuilder::Build(engine::Json::parse(Popups), "Popups");
        popup = h.Find("Canvas/Popup")->GetComponent<PopupScreenView>();
        instant = h.Find("Canvas/Instant")->GetComponent<PopupScreenView>();
        h.Step();
    }
    ~PopupScreenViewTest() override { engine::Input::Reset(); }

    bool Open(PopupScreenView* view) const { return view->gameObject()->ActiveSelf(); }
    // The scale of the frame object, which is what the animations change; the popup's root is not
    // measured.
    engine::Vector3 PanelScale() const { return popup->frame->LocalScale(); }

    harness::Harness h;
    PopupScreenView* popup = nullptr;
    PopupScreenView* instant = nullptr;
};

TEST_F(PopupScreenViewTest, ShowPopsThePanelInFromNothingAfterASquash) {
    popup->Show();
    EXPECT_TRUE(Open(popup));
    EXPECT_EQ(PanelScale(), engine::Vector3::Zero());
    h.StepSeconds(0.25);
    EXPECT_EQ(PanelScale(), engine::Vector3::One());

    popup->Hide();
    // The squash changes y alone, so the hidden panel is left at x = 1 and y = 0.
    h.StepSeconds(0.25);
    ASSERT_FALSE(Open(popup));
    EXPECT_FLOAT_EQ(PanelScale().y, 0.0f);
    EXPECT_FLOAT_EQ(PanelScale().x, 1.0f);  // only squashed
    popup->Show();
    // Show has to reset the whole scale. If x stayed at 1 from the squash, the next pop-in would
    // not start from nothing.
    EXPECT_EQ(PanelScale(), engine::Vector3::Zero());
}

TEST_F(PopupScreenViewTest, AnAwaitedShowEndsWhenTheSquashEndsOrAtOnceWithoutAnEase) {
    engine::Task<void> closed = popup->ShowAsync();
    h.StepSeconds(0.25);
    h.Find("Canvas/Popup/Panel/Close")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(closed.IsCompleted());
    EXPECT_TRUE(Open(popup));
    // 0.1 s into the squash the wait is still pending; after 0.25 s in total it has ended and the
    // popup is inactive.
    h.StepSeconds(0.1);
    EXPECT_FALSE(closed.IsCompleted());
    h.StepSeconds(0.15);
    EXPECT_TRUE(closed.IsCompleted());
    EXPECT_FALSE(Open(popup));
    // The background button is a sibling of the popup, so deactivating the popup does not hide it;
    // it has to be switched off separately.
    EXPECT_FALSE(h.Find("Canvas/Dismisser")->ActiveSelf());

    // This popup's hideEase is null, so Hide deactivates it within the call, and the wait has
    // ended by the next frame.
    engine::Task<void> instantClosed = instant->ShowAsync();
    instant->Hide();
    EXPECT_FALSE(Open(instant));
    h.Step();
    EXPECT_TRUE(instantClosed.IsCompleted());
}

TEST_F(PopupScreenViewTest, AShowDuringTheSquashEndsShownAndKeepsItsWait) {
    engine::Task<void> closed = popup->ShowAsync();
    h.StepSeconds(0.25);
    popup->Hide();
    h.StepSeconds(0.1);
    popup->Show();
    // Long enough for the interrupted squash to have run out too, so a leftover completion from it
    // would have closed the popup by now.
    h.StepSeconds(0.5);
    EXPECT_TRUE(Open(popup));
    EXPECT_EQ(PanelScale(), engine::Vector3::One());
    EXPECT_FALSE(closed.IsCompleted());
}

// A popup holds one wait at a time. The first is completed when the second replaces it, so its
// caller is not left hanging.
TEST_F(PopupScreenViewTest, ASecondAwaitedShowReleasesTheFirstWait) {
    engine::Task<void> first = popup->ShowAsync();
    engine::Task<void> second = popup->ShowAsync();
    h.Step();
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted());
}

TEST_F(PopupScreenViewTest, TheBackKeyClosesEveryOpenPopup) {
    popup->Show();
    instant->Show();
    h.Step();
    engine::Input::PressBack();
    // One press reaches both popups: the one without an ease is closed in this frame, the other
    // still needs its squash.
    h.Step();
    EXPECT_FALSE(Open(instant));
    h.StepSeconds(0.25);
    EXPECT_FALSE(Open(popup));
}

TEST_F(PopupScreenViewTest, TheBackgroundButtonClosesThePopup) {
    popup->Show();
    h.StepSeconds(0.25);
    h.Find("Canvas/Dismisser")->GetComponent<engine::Button>()->onClick.Invoke();
    h.StepSeconds(0.25);
    EXPECT_FALSE(Open(popup));
}

}  // namespace
}  // namespace game
