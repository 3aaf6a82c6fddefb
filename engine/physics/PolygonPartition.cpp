/*
 * Cuts a polygon into convex pieces in two stages. CleanOutline first brings the outline into
 * counter-clockwise order without repeated or straight corners, which the tests after it rely on.
 * ConvexPieces then returns a small convex outline whole or clips triangles off it.
 */
#include "engine/physics/PolygonPartition.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Serves as a squared distance, so points within 0.001 units merge, and as a limit for the cross
// product.
constexpr float kEpsilon = 1e-6f;

// Twice the signed area of the triangle, positive when c lies left of the line from a to b: (0,0),
// (1,0), (0,1) gives 1.
float Cross(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

std::vector<Vector2> CleanOutline(std::span<const Vector2> polygon) {
    std::vector<Vector2> points;
    for (Vector2 p : polygon)
        if (points.empty() || (p - points.back()).SqrMagnitude() > kEpsilon) points.push_back(p);
    while (points.size() > 1 && (points.front() - points.back()).SqrMagnitude() <= kEpsilon) points.pop_back();
    // Drop corners on a straight line until none is left (each removal can expose another).
    bool removed = true;
    while (removed && points.size() >= 3) {
        removed = false;
        // After an erase the next corner slides into place i and is passed over; the outer loop
        // comes back for it.
        for (size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
            Vector2 prev = points[(i + points.size() - 1) % points.size()];
            Vector2 next = points[(i + 1) % points.size()];
            if (std::fabs(Cross(prev, points[i], next)) <= kEpsilon) {
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            }
        }
    }
    float twiceArea = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        Vector2 a = points[i];
        Vector2 b = points[(i + 1) % points.size()];
        twiceArea += a.x * b.y - a.y * b.x;
    }
    // A negative area means clockwise: (0,0), (0,1), (1,1), (1,0) sums to -2 and is reversed.
    if (twiceArea < 0.0f) std::reverse(points.begin(), points.end());
    return points;
}

bool IsConvex(const std::vector<Vector2>& ccw) {
    for (size_t i = 0; i < ccw.size(); ++i)
        if (Cross(ccw[i], ccw[(i + 1) % ccw.size()], ccw[(i + 2) % ccw.size()]) <= 0.0f) return false;
    return true;
}

// Points on an edge count as inside. The triangle must be counter-clockwise.
bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

std::vector<ConvexShape2D> PolygonPartition::ConvexPieces(std::span<const Vector2> polygon) {
    std::vector<Vector2> points = CleanOutline(polygon);
    std::vector<ConvexShape2D> pieces;
    if (points.size() < 3) return pieces;
    if (points.size() <= static_cast<size_t>(ConvexShape2D::kMaxPoints) && IsConvex(points)) {
        pieces.push_back(ConvexShape2D::Polygon(points));
        return pieces;
    }
    std::vector<size_t> ring(points.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = i;
    // Each turn clips one ear or gives up, so the loop ends. A simple outline of five corners
    // gives two ears and the last triangle.
    while (ring.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            size_t prev = ring[(i + ring.size() - 1) % ring.size()];
            size_t cur = ring[i];
            size_t next = ring[(i + 1) % ring.size()];
            Vector2 a = points[prev], b = points[cur], c = points[next];
            if (Cross(a, b, c) <= kEpsilon) continue;  // reflex or flat corner
            bool ear = true;
            for (size_t other : ring) {
                if (other == prev || other == cur || other == next) continue;
                Vector2 p = points[other];
                // An outline may touch itself; a point lying on a corner of the ear does not block
                // it.
                if (p == a || p == b || p == c) continue;
                if (InsideTriangle(p, a, b, c)) {
                    ear = false;
                    break;
                }
            }
            if (!ear) continue;
            const std::array<Vector2, 3> triangle{a, b, c};
            pieces.push_back(ConvexShape2D::Polygon(triangle));
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) return pieces;
    }
    const std::array<Vector2, 3> last{points[ring[0]], points[ring[1]], points[ring[2]]};
    if (Cross(last[0], last[1], last[2]) > kEpsilon) pieces.push_back(ConvexShape2D::Polygon(last));
    return pieces;
}

}  // namespace engine
