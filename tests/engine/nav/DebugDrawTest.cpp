/*
 * Checks what debug drawing sends to its sink in a scene with a wall, a trigger, a carved obstacle
 * and a walking agent. The sink stands in for a renderer and records colours, by which the kinds
 * of shape are told apart. The scene first runs with drawing off, then for one frame with it on.
 */
#include "NavTestScene.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/DebugDraw.h"

namespace nav_test {
namespace {

class RecordingSink final : public DebugDrawSink {
public:
    std::vector<Color> polygons, lines;
    void Line(Vector2, Vector2, Color color) override { lines.push_back(color); }
    void Polygon(std::span<const Vector2> points, Color color) override {
        EXPECT_GE(points.size(), 3u);
        polygons.push_back(color);
    }
    size_t Polygons(Color color) const {
        return static_cast<size_t>(std::count(polygons.begin(), polygons.end(), color));
    }
};

class DebugDrawTest : public NavTest {
protected:
    RecordingSink sink;
    void SetUp() override { DebugDraw::SetSink(&sink); }
    // DebugDraw is static and the sink is a member of the fixture, so it must be detached before
    // the fixture goes, or a dangling pointer would remain.
    void TearDown() override {
        DebugDraw::SetEnabled(false);
        DebugDraw::SetSink(nullptr);
    }
};

TEST_F(DebugDrawTest, DrawsCollidersTheMeshAndPathsWhileSwitchedOnInDebugBuilds) {
    MakeFloor({20, 10});
    MakeWall("Wall", {0, 0}, {1, 4});
    GameObject::Create("Zone")->AddComponent<CircleCollider2D>()->isTrigger = true;
    MakeObstacle("Shelf", {5, 3}, {1, 1}, true);
    NavMeshAgent* agent = MakeAgent("Customer", {-5, 0});
    Frames(1);
    // The agent needs a path still ahead of it when drawing starts, as the check on the lines
    // relies on it.
    agent->SetDestination({5, 0, 0});
    Frames(2);
    EXPECT_TRUE(sink.polygons.empty()) << "off by default";

    DebugDraw::SetEnabled(true);
    // Exactly one frame is drawn, so one wall, one trigger and one carved shelf give one polygon
    // each; a second frame would double the counts.
    Frames(1);

    if (!DebugDraw::Available()) {
        EXPECT_TRUE(sink.polygons.empty() && sink.lines.empty()) << "release builds never draw";
        return;
    }
    EXPECT_EQ(sink.Polygons(DebugDraw::kSolid), 1u);
    EXPECT_EQ(sink.Polygons(DebugDraw::kTrigger), 1u);
    EXPECT_EQ(sink.Polygons(DebugDraw::kCarved), 1u);
    EXPECT_GT(sink.Polygons(DebugDraw::kNavMesh), 4u);
    EXPECT_FALSE(sink.lines.empty()) << "the agent's path ahead";
}

}  // namespace
}  // namespace nav_test
