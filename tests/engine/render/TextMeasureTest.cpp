/*
 * Measures text with real fonts and no window, checking proportions more than exact sizes because
 * glyph metrics are rounded. Two tests go through a renderer built on a null SDL renderer; the
 * last calls Fonts directly and changes its static directory, which it has to put back.
 */
#include "engine/render/Fonts.h"
#include "engine/render/SdlRenderer2D.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(TextMeasure, WorksWithoutAWindowInCanvasUnits) {
    SdlRenderer2D measureOnly(nullptr);
    TextStyle style;
    style.size = 40.0f;
    const Vector2 one = measureOnly.MeasureText("8", style);
    const Vector2 four = measureOnly.MeasureText("8888", style);
    EXPECT_GT(one.x, 10.0f);
    // Four equal digits are four times as wide as one, give or take 2 units for rounding.
    EXPECT_NEAR(four.x, 4.0f * one.x, 2.0f);
    EXPECT_NEAR(one.y, 40.0f * 1.16f, 3.0f);  // DejaVu's line height

    style.size = 80.0f;
    EXPECT_NEAR(measureOnly.MeasureText("8888", style).x, 2.0f * four.x, 4.0f);
    style.bold = true;
    EXPECT_GT(measureOnly.MeasureText("8888", style).x, 2.0f * four.x);
}

TEST(TextMeasure, EmptyAndMultiLineTexts) {
    SdlRenderer2D measureOnly(nullptr);
    TextStyle style;
    EXPECT_EQ(measureOnly.MeasureText("", style).x, 0.0f);
    const Vector2 line = measureOnly.MeasureText("Collect", style);
    const Vector2 two = measureOnly.MeasureText("Collect\nx2", style);
    EXPECT_EQ(two.x, line.x);  // the widest line
    EXPECT_EQ(two.y, 2.0f * line.y);
}

TEST(TextMeasure, AMissingFontNamesItsFile) {
    Fonts::SetDirectory("/no/fonts/here");
    try {
        Fonts::Measure("x", 20, false);
        // Unlike FAIL, this does not return from the test, so the font directory below is restored
        // even when nothing was thrown.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/no/fonts/here/DejaVuSans.ttf"), std::string::npos) << e.what();
    }
    Fonts::SetDirectory(NIBBOLT_FONT_DIR);
    EXPECT_GT(Fonts::Measure("x", 20, false).x, 0.0f);
}

}  // namespace
