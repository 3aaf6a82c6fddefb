/*
 * Checks how a simple polygon is split into convex pieces for physics. Each case gives an outline
 * with the number of pieces and total area expected, and one test body measures the result with
 * the small geometry helpers here. Unusable outlines go through the same body: they expect no
 * pieces, so the loop is skipped and the area stays 0.
 */
#include "engine/physics/PolygonPartition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using engine::ConvexShape2D;
using engine::PolygonPartition;
using engine::Vector2;

// Shoelace formula: the sum is positive for counter-clockwise corners and negative for clockwise
// ones, so a piece wound the wrong way would lower the total.
float SignedArea(std::span<const Vector2> points) {
    float twice = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        Vector2 a = points[i], b = points[(i + 1) % points.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return twice * 0.5f;
}

bool IsConvexCcw(const ConvexShape2D& piece) {
    auto corners = piece.Corners();
    for (size_t i = 0; i < corners.size(); ++i) {
        Vector2 a = corners[i], b = corners[(i + 1) % corners.size()], c = corners[(i + 2) % corners.size()];
        // The cross product of each three neighbouring corners must be a strict left turn; 0 means
        // they lie on one line, which fails too.
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0.0f) return false;
    }
    return true;
}

std::vector<Vector2> RegularPolygon(int corners) {
    std::vector<Vector2> out;
    for (int i = 0; i < corners; ++i) {
        float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(corners);
        out.push_back({std::cos(angle), std::sin(angle)});
    }
    return out;
}

struct PartitionCase {
    std::string name;
    std::vector<Vector2> polygon;
    size_t pieces;
    float area;
};

class PolygonPartitionCases : public ::testing::TestWithParam<PartitionCase> {};

TEST_P(PolygonPartitionCases, CoversThePolygonWithConvexCounterClockwisePieces) {
    auto pieces = PolygonPartition::ConvexPieces(GetParam().polygon);

    EXPECT_EQ(pieces.size(), GetParam().pieces);
    float area = 0.0f;
    for (const auto& piece : pieces) {
        EXPECT_FALSE(piece.IsCircle);
        EXPECT_TRUE(IsConvexCcw(piece));
        area += SignedArea(piece.Corners());
    }
    // A gap between pieces would lower the sum and an overlap would raise it.
    EXPECT_NEAR(area, GetParam().area, 1e-4f);
}

const std::vector<Vector2> kU{{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 1}, {1, 1}, {1, 4}, {0, 4}};

// A split into triangles gives two fewer pieces than corners: 8 corners make 6, and 10 make 8. The
// U's area is the 4 x 4 square less its 2 x 3 notch, 16 - 6 = 10. In the repeated case (1, 0) lies
// on a straight edge and two points are duplicates, which leaves the plain square.
INSTANTIATE_TEST_SUITE_P(
    Polygons, PolygonPartitionCases,
    ::testing::Values(
        PartitionCase{"ConvexSquareStaysWhole", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 1, 4.0f},
        PartitionCase{"ClockwiseIsTurnedAround", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 1, 4.0f},
        PartitionCase{"RepeatedAndStraightCornersDropped", {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}},
                      1, 4.0f},
        PartitionCase{"ConcaveUBecomesTriangles", kU, 6, 10.0f},
        PartitionCase{"ConvexWithTooManyCornersBecomesTriangles", RegularPolygon(10), 8,
                      5.0f * std::sin(2.0f * std::numbers::pi_v<float> / 10.0f)},
        PartitionCase{"TooFewCornersGiveNothing", {{0, 0}, {1, 1}}, 0, 0.0f},
        PartitionCase{"AllOnALineGiveNothing", {{0, 0}, {1, 1}, {2, 2}}, 0, 0.0f}),
    [](const auto& info) { return info.param.name; });

}  // namespace
