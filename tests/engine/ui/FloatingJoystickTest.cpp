/*
 * Moves a simulated finger over a joystick and checks its direction, its raw offset and where the
 * base and knob end up. The fixture builds the area, base and knob by hand and attaches the
 * component last. Later tests replace the finger with a scripted vector, or call the drag methods
 * directly without any press.
 */
#include "UiTest.h"

#include "engine/ui/FloatingJoystick.h"

namespace uitest {
namespace {

using engine::Vector2;

// The joystick's area is the lower part of the screen; its base (radius 100) holds the knob.
class FloatingJoystickTest : public UiTest {
protected:
    void SetUp() override {
        auto* canvas = MakeCanvas();
        auto* area = MakeImage("JoystickArea", canvas->gameObject(), {0, 0, 1080, 900});
        // Invisible, but still an image that a press can hit.
        area->color = engine::Color::Clear();
        base = MakeRect("Base", area->gameObject(), {440, 350, 200, 200});
        // With the pivot at the centre, the position has to be the centre too: 440 + 100 = 540 and
        // 350 + 100 = 450 keep the rectangle where it was made.
        base->pivot = {0.5f, 0.5f};
        base->anchoredPosition = {540, 450};
        knob = MakeRect("Knob", base->gameObject(), {0, 0, 80, 80});
        knob->pivot = {0.5f, 0.5f};
        joystick = area->gameObject()->AddComponent<engine::FloatingJoystick>();
        joystick->background = base;
        joystick->handle = knob;
        joystick->deadZone = 0.1f;
        // The base is expected to be hidden before the first press, so the joystick gets a frame
        // to set itself up.
        Frame();
    }

    engine::FloatingJoystick* joystick = nullptr;
    engine::RectTransform* base = nullptr;
    engine::RectTransform* knob = nullptr;
};

// The finger's offset from the touch point, with the direction and the knob offset it should give.
// Offsets are in canvas units, while the direction has a length of at most 1.
struct OffsetCase {
    Vector2 offset;
    Vector2 direction;
    Vector2 knobOffset;
};

TEST_F(FloatingJoystickTest, TheBaseAppearsUnderTheFingerAndTheValueFollowsTheOffset) {
    EXPECT_FALSE(base->gameObject()->ActiveSelf());
    const Vector2 touch{300, 400};
    Press(touch);
    EXPECT_TRUE(base->gameObject()->ActiveSelf());
    ExpectVector(base->PivotCanvasPosition(), touch);
    ExpectVector(joystick->Direction(), {0, 0});

    // The direction is the offset divided by the radius of 100, so 50 gives 0.5. (300, 400) has
    // length 500 and is cut to length 1, or 100 units for the knob. (5, 5) has length about 7, or
    // 0.07, below the dead zone of 0.1; the knob still follows it.
    const OffsetCase cases[] = {
        {{50, 0}, {0.5f, 0}, {50, 0}},
        {{0, -100}, {0, -1}, {0, -100}},
        {{300, 400}, {0.6f, 0.8f}, {60, 80}},  // clamped to 1, the knob to the base's rim
        {{5, 5}, {0, 0}, {5, 5}},              // inside the dead zone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        MoveTo(touch + c.offset);
        ExpectVector(joystick->Direction(), c.direction);
        EXPECT_NEAR(joystick->Horizontal(), c.direction.x, 1e-4f);
        EXPECT_NEAR(joystick->Vertical(), c.direction.y, 1e-4f);
        ExpectVector(knob->PivotCanvasPosition(), touch + c.knobOffset);
        ExpectVector(joystick->UnclampedValue(), c.offset);
    }

    Release(touch + Vector2{60, 0});
    ExpectVector(joystick->Direction(), {0, 0});
    ExpectVector(knob->PivotCanvasPosition(), touch);
    EXPECT_FALSE(base->gameObject()->ActiveSelf());
}

TEST_F(FloatingJoystickTest, APressOutsideTheAreaDoesNothing) {
    // The area ends at y 900, so this press lands above it.
    Press({300, 1200});
    MoveTo({400, 1200});
    EXPECT_FALSE(base->gameObject()->ActiveSelf());
    ExpectVector(joystick->Direction(), {0, 0});
}

TEST_F(FloatingJoystickTest, AStaticJoystickMeasuresFromItsOwnCentre) {
    joystick->isStatic = true;
    Press({500, 450});
    ExpectVector(base->PivotCanvasPosition(), {540, 450});
    // 80 units above the fixed centre gives (0, 0.8). Measured from the press at (500, 450) it
    // would have been (0.4, 0.8).
    MoveTo({540, 530});
    ExpectVector(joystick->Direction(), {0, 0.8f});
}

TEST_F(FloatingJoystickTest, AScriptedVectorFromAReplayWinsOverTheFinger) {
    Press({300, 400});
    MoveTo({350, 400});
    // A length of 2 is cut to 1, as for a finger. The next vector has length 0.5 and passes
    // unchanged.
    engine::Input::SetScriptedJoystick(Vector2{0, 2});
    ExpectVector(joystick->Direction(), {0, 1});
    engine::Input::SetScriptedJoystick(Vector2{0.3f, -0.4f});
    ExpectVector(joystick->Direction(), {0.3f, -0.4f});
    ExpectVector(joystick->UnclampedValue(), {30, -40});  // in canvas units, as a finger would be
    // Without a scripted vector the finger counts again. It is still held 50 units right of its
    // press, hence 0.5.
    engine::Input::SetScriptedJoystick(std::nullopt);
    ExpectVector(joystick->Direction(), {0.5f, 0});
}

TEST_F(FloatingJoystickTest, AnOwnerCanMoveTheNeutralPointToTrailARunawayFinger) {
    joystick->SetNeutralPosition({200, 200});
    joystick->Drag({500, 200});
    ExpectVector(joystick->UnclampedValue(), {300, 0});
    // The owner moves the base after the finger and sets the neutral point there.
    joystick->SetNeutralPosition({400, 200});
    // The same finger position is now 500 - 400 = 100 units from the neutral point, exactly the
    // radius, so the direction is full but not clamped.
    joystick->Drag({500, 200});
    ExpectVector(joystick->Direction(), {1, 0});
    joystick->EndDrag();
    ExpectVector(joystick->UnclampedValue(), {0, 0});
}

}  // namespace
}  // namespace uitest
