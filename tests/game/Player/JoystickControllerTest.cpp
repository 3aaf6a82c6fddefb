/*
 * Drives the joystick prefab on a test canvas and checks where its base stands, how far the knob
 * is pushed and which direction the controller reports. Press, MoveTo and Release send touches the
 * normal way, while the test with two fingers calls the pointer handlers directly to choose the
 * pointer ids. A press moves the base under the finger, a drag is measured from the base, and a
 * release sets the knob back to zero.
 */
#include "game/Player/JoystickController.h"

#include "engine/ui/UiTest.h"

#include "engine/core/Instantiate.h"
#include "engine/ui/FloatingJoystick.h"

namespace game {
namespace {

using engine::Vector2;
using uitest::ExpectVector;

// The shipped joystick on a canvas: the whole screen is its touch area; the knob reaches 110 canvas units.
class JoystickControllerTest : public uitest::UiTest {
protected:
    // Has to run first in a test, since it fills the pointers below. The hiding flag is set after
    // the prefab is instantiated but before the first frame, so that the starting state is settled
    // when the test looks.
    void Make(bool hiddenByDefault) {
        auto* canvas = MakeCanvas();
        auto prefab = engine::Resources::Load<engine::Prefab>("Joystick");
        engine::GameObject* go = engine::Instantiate(*prefab, canvas->transform());
        joystick = go->GetComponent<JoystickController>();
        joystick->_hiddenByDefault = hiddenByDefault;
        base = go->transform()->Find("Base")->gameObject();
        knob = joystick->Knob.Get();
        // Counts the presses that the controller accepts, so an ignored finger shows up as an
        // unchanged count.
        joystick->PointerDown.AddListener([this] { ++pointerDowns; });
        Frame();
    }
    float BaseOpacity() const { return base->GetComponent<engine::CanvasGroup>()->alpha; }
    Vector2 BaseAt() const { return base->GetComponent<engine::RectTransform>()->PivotCanvasPosition(); }
    // Makes an event for a chosen finger without touching the engine's input, which is why such an
    // event alone does not count as a held touch.
    static engine::PointerEventData Event(int pointer, Vector2 at) {
        engine::PointerEventData e;
        e.pointerId = pointer;
        e.position = at;
        return e;
    }

    JoystickController* joystick = nullptr;
    engine::FloatingJoystick* knob = nullptr;
    engine::GameObject* base = nullptr;
    int pointerDowns = 0;
};

TEST_F(JoystickControllerTest, ATouchPutsTheBaseUnderTheFingerAndTheKnobFollowsIt) {
    Make(false);
    EXPECT_TRUE(base->ActiveSelf()) << "without hiding the base always shows";
    EXPECT_NEAR(BaseOpacity(), 0.6f, 1e-6f);

    Press({300, 500});
    EXPECT_EQ(pointerDowns, 1);
    ExpectVector(BaseAt(), {300, 500});
    EXPECT_NEAR(BaseOpacity(), 1.0f, 1e-6f);
    // The offset from the base is 350 - 300 = 50 and 440 - 500 = -60. Down wins because 60 is more
    // than 50, and the length of about 78 stays within the reach of 110, so the base does not
    // move.
    MoveTo({350, 440});
    ExpectVector(knob->UnclampedValue(), {50, -60});
    EXPECT_EQ(joystick->GetDirection(), MoveDirectionEnum::Down);

    Release({350, 440});
    ExpectVector(knob->UnclampedValue(), {0, 0});
    EXPECT_TRUE(base->ActiveSelf());
    EXPECT_NEAR(BaseOpacity(), 0.6f, 1e-6f);
    // the base stays where it was last
    ExpectVector(BaseAt(), {300, 500});
    // the knob is back on the base
    ExpectVector(knob->handle.Get()->PivotCanvasPosition(), {300, 500});
}

TEST_F(JoystickControllerTest, HiddenByDefaultHidesOnlyTheBaseAndTheTouchAreaStaysActive) {
    Make(true);
    EXPECT_FALSE(base->ActiveSelf());
    // Were the whole joystick switched off instead of its base, the next press would find nothing
    // to land on.
    EXPECT_TRUE(joystick->gameObject()->ActiveInHierarchy());

    // The second round shows that a release leaves the joystick ready to appear again. The drag of
    // 100 units stays below the reach, so the base keeps its place.
    for (int round = 0; round < 2; ++round) {
        Press({700, 900});
        EXPECT_TRUE(base->ActiveSelf());
        ExpectVector(BaseAt(), {700, 900});
        MoveTo({700, 1000});
        EXPECT_EQ(joystick->GetDirection(), MoveDirectionEnum::Up);
        Release({700, 1000});
        EXPECT_FALSE(base->ActiveSelf());
        ExpectVector(knob->UnclampedValue(), {0, 0});
    }
    EXPECT_EQ(pointerDowns, 2);
}

TEST_F(JoystickControllerTest, ARunawayFingerPullsTheBaseAlongSoTurningBackSteersAtOnce) {
    Make(true);
    Press({200, 600});
    MoveTo({600, 600});  // 400 away: the base follows to 110 behind the finger
    ExpectVector(BaseAt(), {490, 600});
    ExpectVector(knob->UnclampedValue(), {110, 0});

    // The base now stands at 600 - 110 = 490, so the finger at 450 is 40 to its left. Had the base
    // stayed at 200, the same finger would still steer right.
    MoveTo({450, 600});  // turning back: already left of the base
    EXPECT_EQ(joystick->GetDirection(), MoveDirectionEnum::Left);
    ExpectVector(knob->UnclampedValue(), {-40, 0});
}

TEST_F(JoystickControllerTest, ASecondFingerIsIgnoredFromPressToRelease) {
    Make(false);
    joystick->OnPointerDown(Event(1, {300, 500}));
    joystick->OnDrag(Event(1, {300, 600}));  // not held on the screen: a drag needs the touch
    ExpectVector(knob->UnclampedValue(), {0, 0});
    // Puts a real touch on the screen. From here on the drag of finger 1 counts, and 380 - 300
    // gives the 80 expected below.
    engine::Input::PointerDown(Window({300, 500}));
    Frame();
    joystick->OnDrag(Event(1, {380, 500}));
    ExpectVector(knob->UnclampedValue(), {80, 0});

    // A full press, drag and release of finger 2 while finger 1 holds the joystick. The two
    // closing calls matter most: taken for finger 1's, they would drop the knob to zero.
    joystick->OnPointerDown(Event(2, {900, 200}));
    joystick->OnDrag(Event(2, {900, 100}));
    joystick->OnEndDrag(Event(2, {900, 100}));
    joystick->OnPointerUp(Event(2, {900, 100}));
    EXPECT_EQ(pointerDowns, 1);
    ExpectVector(BaseAt(), {300, 500});
    // the first finger still steers
    ExpectVector(knob->UnclampedValue(), {80, 0});

    joystick->OnPointerUp(Event(1, {380, 500}));
    // The end of the drag comes after the release here, and the late call must leave the knob at
    // rest.
    joystick->OnEndDrag(Event(1, {380, 500}));
    ExpectVector(knob->UnclampedValue(), {0, 0});
    joystick->OnPointerDown(Event(2, {100, 100}));
    // free again for any finger
    ExpectVector(BaseAt(), {100, 100});
}

TEST_F(JoystickControllerTest, DirectionIsTheDominantAxisOfTheKnob) {
    Make(false);
    struct Case {
        Vector2 offset;
        MoveDirectionEnum direction;
    };
    // The larger offset decides: -30 against 29 is still Left. A tie such as 20 and 20 goes to the
    // vertical axis, a single unit is enough to steer, and only a zero offset gives None.
    const Case cases[] = {{{0, 0}, MoveDirectionEnum::None},   {{30, 10}, MoveDirectionEnum::Right},
                          {{-30, 29}, MoveDirectionEnum::Left}, {{20, 20}, MoveDirectionEnum::Up},
                          {{-5, -6}, MoveDirectionEnum::Down},  {{0, -1}, MoveDirectionEnum::Down}};
    for (const Case& c : cases) {
        // Sets the point that the drag is measured from before each case, so no case inherits the
        // knob position of the one before.
        knob->SetNeutralPosition({500, 500});
        knob->Drag(Vector2{500, 500} + c.offset);
        EXPECT_EQ(joystick->GetDirection(), c.direction) << c.offset.x << "," << c.offset.y;
    }
}

// The scripted vector works without a touch and with the base hidden. It is scaled by the knob's
// reach, so -1 becomes -110, and taking it away brings the knob back to zero.
TEST_F(JoystickControllerTest, AScriptedReplayVectorReachesTheKnobsValue) {
    Make(true);
    engine::Input::SetScriptedJoystick(Vector2{0, -1});
    EXPECT_EQ(joystick->GetDirection(), MoveDirectionEnum::Down);
    ExpectVector(knob->UnclampedValue(), {0, -110});
    engine::Input::SetScriptedJoystick(std::nullopt);
    ExpectVector(knob->UnclampedValue(), {0, 0});
}

}  // namespace
}  // namespace game
