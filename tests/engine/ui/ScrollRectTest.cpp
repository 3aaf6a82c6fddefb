#include "UiTest.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

#include <ostream>
#include <string>
#include <vector>

namespace uitest {
namespace {

using engine::RectF;

// A vertical scroll view at (100, 800) sized 400x600 over a 1500-high content whose top starts at the view's
// top: the first row is shown, the row near the content's bottom is not.
class ScrollRectTest : public UiTest {
protected:
    void SetUp() override {
        auto* canvas = MakeCanvas();
        auto* view = MakeImage("View", canvas->gameObject(), {100, 800, 400, 600});
        view->color = engine::Color::Clear();
        content = engine::GameObject::Create("Content", view->transform())->AddComponent<engine::RectTransform>();
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1500};
        top = MakeImage("Top", content->gameObject(), {0, 1400, 400, 100})->gameObject();
        top->AddComponent<engine::Button>()->onClick.AddListener([this] { ++topClicks; });
        low = MakeImage("Low", content->gameObject(), {0, 200, 400, 100})->gameObject();
        scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        // Where a drag lets go is where the content stays; the glide has tests of its own.
        scroll->inertia = false;
    }
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        Press(from);
        MoveTo(to);
        Release(to);
    }

    engine::RectTransform* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::GameObject* top = nullptr;
    engine::GameObject* low = nullptr;
    int topClicks = 0;
};

TEST_F(ScrollRectTest, ContentOutsideTheViewportIsClippedForDrawingAndThePointer) {
    ExpectRect(low->GetComponent<engine::RectTransform>()->CanvasRect(), {100, 100, 400, 100});
    EXPECT_EQ(HitAt({300, 150}), nullptr);
    EXPECT_EQ(HitAt({300, 1350}), top);

    auto calls = Draw().calls;
    // Each content graphic is drawn inside a clip of the viewport; the viewport's own image is not clipped.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].kind, DrawCall::Kind::Rect);
    EXPECT_EQ(calls[1].kind, DrawCall::Kind::PushClip);
    ExpectRect(calls[1].rect, {100, 800, 400, 600});
    EXPECT_EQ(calls[2].kind, DrawCall::Kind::Rect);
    EXPECT_EQ(calls[3].kind, DrawCall::Kind::PopClip);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentAlongItsAxisAndStopsAtItsEnds) {
    Drag({300, 1000}, {350, 1700});
    ExpectRect(content->CanvasRect(), {100, 600, 400, 1500});  // up by 700, not sideways
    EXPECT_EQ(HitAt({300, 850}), low);

    Drag({300, 1000}, {300, 1600});
    ExpectRect(content->CanvasRect(), {100, 800, 400, 1500});  // the bottom stops at the viewport's bottom

    Drag({300, 1000}, {300, 0});
    ExpectRect(content->CanvasRect(), {100, -100, 400, 1500});  // the top stops at the viewport's top
}

TEST_F(ScrollRectTest, ADragThatStartsOnARowScrollsInsteadOfClickingIt) {
    // A finger that stays within the drag threshold clicks.
    Press({300, 1350});
    MoveTo({305, 1355});
    Release({305, 1355});
    EXPECT_EQ(topClicks, 1);

    Press({300, 1350});
    EXPECT_TRUE(top->GetComponent<engine::Button>()->IsPressed());
    MoveTo({300, 1650});
    EXPECT_FALSE(top->GetComponent<engine::Button>()->IsPressed());  // the scroll view took the press over
    Release({300, 1650});
    EXPECT_EQ(topClicks, 1);
    ExpectRect(content->CanvasRect(), {100, 200, 400, 1500});
}

// What the backend reports of the pointer between two frames.
struct PointerEvent {
    enum class Kind { Down, Move, Up } kind;
    float y;  // canvas units, on the list's column
};
using FrameOfEvents = std::vector<PointerEvent>;

struct QuickDragCase {
    const char* name;
    std::vector<FrameOfEvents> frames;
};

void PrintTo(const QuickDragCase& c, std::ostream* os) { *os << c.name; }

class QuickDragTest : public ScrollRectTest, public ::testing::WithParamInterface<QuickDragCase> {
protected:
    void Play(const std::vector<FrameOfEvents>& frames) {
        for (const FrameOfEvents& events : frames) {
            for (const PointerEvent& event : events) {
                const engine::Vector2 at = Window({300, event.y});
                switch (event.kind) {
                    case PointerEvent::Kind::Down: engine::Input::PointerDown(at); break;
                    case PointerEvent::Kind::Move: engine::Input::SetPointer(at); break;
                    case PointerEvent::Kind::Up: engine::Input::PointerUp(at); break;
                }
            }
            Frame();
        }
    }
};

constexpr auto Down = PointerEvent::Kind::Down;
constexpr auto Move = PointerEvent::Kind::Move;
constexpr auto Up = PointerEvent::Kind::Up;

// Every case drags up by 300 from the top row, however its events fall into frames.
TEST_P(QuickDragTest, ADragOfAnySpeedScrollsAndClicksNothing) {
    Play(GetParam().frames);
    ExpectRect(content->CanvasRect(), {100, 200, 400, 1500});
    EXPECT_EQ(topClicks, 0);
    EXPECT_FALSE(top->GetComponent<engine::Button>()->IsPressed());
}

INSTANTIATE_TEST_SUITE_P(
    Frames, QuickDragTest,
    ::testing::Values(
        QuickDragCase{"Slow", {{{Down, 1350}}, {{Move, 1450}}, {{Move, 1550}}, {{Move, 1650}}, {{Up, 1650}}}},
        QuickDragCase{"DownMoveAndUpInOneFrame", {{{Down, 1350}, {Move, 1500}, {Move, 1650}, {Up, 1650}}}},
        QuickDragCase{"DownAndMoveInOneFrameUpInTheNext", {{{Down, 1350}, {Move, 1650}}, {{Up, 1650}}}},
        QuickDragCase{"DownInOneFrameMoveAndUpInTheNext", {{{Down, 1350}}, {{Move, 1650}, {Up, 1650}}}},
        QuickDragCase{"ThePointerMovesOnAfterTheRelease", {{{Down, 1350}, {Move, 1650}, {Up, 1650}, {Move, 900}}}},
        // Two drags of 150: the first comes up and the second goes down between the same two frames.
        QuickDragCase{"TwoDragsMeetingInOneFrame",
                      {{{Down, 1350}}, {{Move, 1500}, {Up, 1500}, {Down, 1000}}, {{Move, 1150}, {Up, 1150}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The list gliding: a finger that was still moving when it let go.
class ScrollInertiaTest : public ScrollRectTest {
protected:
    void SetUp() override {
        ScrollRectTest::SetUp();
        scroll->inertia = true;
    }
    // Up by step canvas units a frame for five frames, letting go in the last one.
    void Flick(float from, float step) {
        Press({300, from});
        for (int i = 1; i < 5; ++i) MoveTo({300, from + step * static_cast<float>(i)});
        engine::Input::SetPointer(Window({300, from + step * 5.0f}));
        engine::Input::PointerUp(Window({300, from + step * 5.0f}));
        Frame();
    }
    float ContentY() const { return content->CanvasRect().y; }
    // Frames until the content rests (at most ten seconds); the distance it went.
    float GlideToRest() {
        const float start = ContentY();
        for (int frame = 0; frame < 600; ++frame) {
            const float before = ContentY();
            Frame();
            if (ContentY() == before) break;
        }
        return ContentY() - start;
    }
};

TEST_F(ScrollInertiaTest, AQuickReleaseGlidesOnSlowingDownUntilItRests) {
    Flick(1000, 30);
    const float released = ContentY();
    EXPECT_FLOAT_EQ(released, 50.0f);  // up by the drag's 150 so far
    std::vector<float> steps;
    for (int frame = 0; frame < 30; ++frame) {
        const float before = ContentY();
        Frame();
        steps.push_back(ContentY() - before);
    }
    ASSERT_GT(steps.front(), 0.0f);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i], steps[i - 1]) << "frame " << i;

    GlideToRest();
    const float rest = ContentY();
    EXPECT_GT(rest, released + 100.0f);
    EXPECT_LT(rest, 800.0f);  // it came to rest on its own, before the end
    for (int frame = 0; frame < 30; ++frame) Frame();
    EXPECT_EQ(ContentY(), rest);
}

TEST_F(ScrollInertiaTest, AGlideIntoAnEndStopsThere) {
    Flick(850, 100);
    EXPECT_GT(GlideToRest(), 0.0f);
    ExpectRect(content->CanvasRect(), {100, 800, 400, 1500});  // the bottom at the viewport's bottom
}

TEST_F(ScrollInertiaTest, APressStopsTheGlideAndATapClicksTheRowUnderIt) {
    engine::GameObject* middle = MakeImage("Middle", content->gameObject(), {0, 900, 400, 100})->gameObject();
    int middleClicks = 0;
    middle->AddComponent<engine::Button>()->onClick.AddListener([&] { ++middleClicks; });
    Flick(900, 30);
    const float released = ContentY();
    for (int frame = 0; frame < 10; ++frame) Frame();
    ASSERT_GT(ContentY(), released);  // still gliding

    const engine::Vector2 row = middle->GetComponent<engine::RectTransform>()->CanvasRect().Center();
    ASSERT_EQ(HitAt(row), middle);
    Press(row);
    const float held = ContentY();
    for (int frame = 0; frame < 10; ++frame) Frame();
    EXPECT_EQ(ContentY(), held);
    Release(row);
    EXPECT_EQ(middleClicks, 1);
    EXPECT_EQ(GlideToRest(), 0.0f);
}

TEST_F(ScrollInertiaTest, AFingerThatStoppedBeforeLettingGoLeavesTheListWhereItIs) {
    Press({300, 1000});
    for (int i = 1; i <= 5; ++i) MoveTo({300, 1000.0f + 40.0f * static_cast<float>(i)});
    for (int frame = 0; frame < 60; ++frame) Frame();
    Release({300, 1200});
    ExpectRect(content->CanvasRect(), {100, 100, 400, 1500});
    EXPECT_EQ(GlideToRest(), 0.0f);
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewportStaysAtTheTop) {
    content->sizeDelta = {0, 300};
    Drag({300, 1000}, {300, 700});
    ExpectRect(content->CanvasRect(), {100, 1100, 400, 300});
}

}  // namespace
}  // namespace uitest
