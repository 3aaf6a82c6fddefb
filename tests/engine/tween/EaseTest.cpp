/*
 * Checks easing curves by value, at their ends, and by the names under which they are written and
 * read as JSON.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The tests of ends and names loop over this list, so a new curve is covered there once it is
// added here.
constexpr Ease kEveryEase[] = {Ease::Linear, Ease::OutQuad, Ease::OutCubic, Ease::InOutCubic, Ease::OutBounce};

TEST(EaseTest, CurvesAtAFewPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The values follow from the curves: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and
    // InOutCubic at 0.25 is 4 * 0.25 cubed = 0.0625.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::Linear, 0.7f, 0.7f},
        {Ease::OutQuad, 0.25f, 0.4375f},    {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutCubic, 0.25f, 0.578125f}, {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.9f, 0.988125f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease ease : kEveryEase) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        // Input past the end is held at one, so a late frame can't overshoot.
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, ScenesNameEveryCurve) {
    Json node = Json::object();
    FieldVisitor visitor(FieldVisitor::Mode::Read, node, nullptr, "test");
    for (Ease ease : kEveryEase) {
        Json name = FieldCodec<Ease>::Write(ease, visitor);
        ASSERT_TRUE(name.is_string());
        Ease read = Ease::Linear;
        FieldCodec<Ease>::Read(name, read, visitor);
        EXPECT_EQ(read, ease);
    }
    Ease read = Ease::Linear;
    // A round trip would also pass with a misspelled name, so one spelling is fixed here.
    FieldCodec<Ease>::Read(Json("OutBounce"), read, visitor);
    EXPECT_EQ(read, Ease::OutBounce);
}

}  // namespace
}  // namespace engine
