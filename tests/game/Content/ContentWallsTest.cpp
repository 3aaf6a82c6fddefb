// Every market's floor is closed in by solid colliders, so the mascot's body cannot leave it anywhere.
#include "FloorGeometry.h"
#include "ShippedContent.h"

#include "harness/Harness.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider2D.h"

#include <gtest/gtest.h>

#include <vector>

namespace game::content {
namespace {

class MarketWalls : public ShippedContent {};

// Loads the scene of each market in turn, gathers the shapes of its solid colliders, then samples
// points just beyond the walkable outline. A point that lies in none of the shapes counts as a
// gap.
TEST_F(MarketWalls, CloseInEveryFloorWithSolidColliders) {
    for (const auto* market : Markets()) {
        SCOPED_TRACE(market->Name);
        harness::Harness h;
        h.LoadScene(market->Scene);
        h.Step();
        auto* surface = h.Engine().FindObjectOfType<engine::NavMeshSurface>();
        ASSERT_NE(surface, nullptr);
        std::vector<engine::ConvexShape2D> solids;
        // Triggers report an overlap without stopping a body, and a disabled collider stops
        // nothing, so neither may count as a wall.
        for (auto* collider : h.Engine().FindObjectsOfType<engine::Collider2D>())
            if (!collider->isTrigger && collider->Enabled())
                for (const auto& shape : collider->WorldShapes()) solids.push_back(shape);

        // Points a tenth of a unit outside each edge of the walkable outline.
        const std::vector<engine::Vector2> outline = surface->WorldOutline();
        engine::Vector2 centre{};
        for (engine::Vector2 p : outline) centre += p / static_cast<float>(outline.size());
        int gaps = 0;
        for (size_t i = 0; i < outline.size(); ++i) {
            engine::Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
            engine::Vector2 along = (b - a).Normalized();
            engine::Vector2 out{along.y, -along.x};
            // The perpendicular points outward for one winding only, so the mean of the corners
            // decides. For an edge from (2, 0) to (0, 0) with the centre at (1, 1), out starts as
            // (0, 1), the dot product is -1 and out flips to (0, -1).
            if (engine::Vector2::Dot(out, (a + b) * 0.5f - centre) < 0.0f) out = -out;
            const int samples = static_cast<int>(engine::Vector2::Distance(a, b) / 0.1f);
            for (int s = 0; s <= samples; ++s) {
                engine::Vector2 p = a + (b - a) * (static_cast<float>(s) / static_cast<float>(samples)) + out * 0.1f;
                bool blocked = false;
                for (const auto& shape : solids) blocked = blocked || DistanceTo(shape, p) == 0.0f;
                // The counter rises at every open point but only the first three are printed, so a
                // missing wall does not flood the report.
                if (!blocked && gaps++ < 3) ADD_FAILURE() << "open at (" << p.x << ", " << p.y << ")";
            }
        }
        EXPECT_EQ(gaps, 0);
    }
}

}  // namespace
}  // namespace game::content
