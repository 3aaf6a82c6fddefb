#include "UiTest.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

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

TEST_F(ScrollRectTest, ContentShorterThanTheViewportStaysAtTheTop) {
    content->sizeDelta = {0, 300};
    Drag({300, 1000}, {300, 700});
    ExpectRect(content->CanvasRect(), {100, 1100, 400, 300});
}

}  // namespace
}  // namespace uitest
