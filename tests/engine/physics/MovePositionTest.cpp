/*
 * Checks that Rigidbody2D::MovePosition carries a body to its target without letting it through
 * solid colliders. The parameterized tests drive a walker into walls at several frame rates,
 * speeds and thicknesses, and look at its position after every frame, so a brief pass through a
 * wall is caught as well as a wrong end position. The remaining tests count single physics steps
 * to pin down how long a requested move lives and how a body leaves a solid that appears on top of
 * it.
 */
#include "PhysicsTestScene.h"

#include <cmath>

namespace physics_test {
namespace {

// Walks the way the mascot does: every physics step it asks for its position plus direction x speed x step.
class Walker final : public Component {
public:
    Vector2 direction{1, 0};
    float speed = 4.0f;

protected:
    void FixedUpdate() override {
        auto* body = GetComponent<Rigidbody2D>();
        // The target starts from the current position, so a step cut short by a wall is not made
        // up later. Normalizing keeps the pace the same for slanted directions: at speed 4 a step
        // of 0.02 s asks for 0.08 units.
        body->MovePosition(transform()->Position().XY() + direction.Normalized() * (speed * Time::DeltaTime()));
    }
};

struct WalkCase {
    const char* name;
    float frameSeconds;
    float speed;
    float wallThickness;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WalkCase; failures then show the case's name instead of raw bytes.
void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }

constexpr float kRadius = 0.3f;

class WalkIntoAWall : public PhysicsTest, public ::testing::WithParamInterface<WalkCase> {
protected:
    Walker* MakeWalker(Vector2 at, Vector2 direction) {
        GameObject* mascot = Make("Mascot", at);
        AddBody(mascot, RigidbodyType2D::Dynamic);
        AddCircle(mascot, kRadius, false);
        auto* walker = mascot->AddComponent<Walker>();
        walker->direction = direction;
        walker->speed = GetParam().speed;
        return walker;
    }
    // Frames of the case's length for about the given game time, checking the mascot after each one.
    template <class Check>
    void Run(float seconds, Check check) {
        // Rounded up so that the whole time is covered: 3 s in frames of 0.34 s gives 8.8, so 9
        // frames run.
        const int frames = static_cast<int>(std::ceil(seconds / GetParam().frameSeconds));
        for (int i = 0; i < frames; ++i) {
            engine.Frame(GetParam().frameSeconds);
            check(i);
            // An ASSERT inside the check returns from the lambda only; without this test the loop
            // would go on and repeat the failure every frame.
            if (HasFatalFailure()) return;
        }
    }
};

TEST_P(WalkIntoAWall, StaysOutsideAndSlidesAlongIt) {
    const float face = 2.0f;
    // Half the thickness is added to the centre so that the near face stays at x = 2 in every
    // case: a wall 0.05 thick is centred at 2.025.
    GameObject* wall = Make("Wall", {face + GetParam().wallThickness * 0.5f, 0});
    AddBox(wall, {GetParam().wallThickness, 1000}, false);
    Walker* walker = MakeWalker({0, 0}, {1, 0.5f});

    Run(3.0f, [&](int frame) {
        // The circle's centre may come no nearer than its radius: 2 - 0.3 = 1.7, with 0.01 of
        // slack.
        ASSERT_LE(walker->transform()->Position().x, face - kRadius + 0.01f) << "frame " << frame;
    });

    EXPECT_NEAR(walker->transform()->Position().x, face - kRadius, 0.02f) << "it reaches the wall";
    EXPECT_GT(walker->transform()->Position().y, 1.0f) << "and slides up along it";
}

TEST_P(WalkIntoAWall, StaysInsideAClosedRoomWhateverItsWay) {
    // A room of four walls, 0.2 thick, around [-3, 3] x [-4, 4]; the walker turns every 0.7 s.
    struct Side {
        Vector2 centre, size;
    };
    // The inner faces lie at 4.1 - 0.1 = 4 and 3.1 - 0.1 = 3. The walls are long enough to overlap
    // at the corners, which leaves no gap there.
    for (Side side : {Side{{0, 4.1f}, {6.4f, 0.2f}}, Side{{0, -4.1f}, {6.4f, 0.2f}}, Side{{3.1f, 0}, {0.2f, 8.4f}},
                      Side{{-3.1f, 0}, {0.2f, 8.4f}}})
        AddBox(Make("Wall", side.centre), side.size, false);
    Walker* walker = MakeWalker({0, 0}, {1, 0});
    const Vector2 ways[] = {{1, 0.2f}, {-0.3f, 1}, {-1, -1}, {0.1f, -1}, {1, 1}, {-1, 0.4f}};
    float elapsed = 0.0f;

    Run(8.0f, [&](int frame) {
        elapsed += GetParam().frameSeconds;
        // The elapsed time picks the direction and wraps around: at 1.5 s, 1.5 / 0.7 = 2.1 gives
        // entry 2. The choice takes effect from the next frame.
        walker->direction = ways[static_cast<size_t>(elapsed / 0.7f) % std::size(ways)];
        Vector3 at = walker->transform()->Position();
        ASSERT_LE(std::fabs(at.x), 3.0f - kRadius + 0.01f) << "frame " << frame;
        ASSERT_LE(std::fabs(at.y), 4.0f - kRadius + 0.01f) << "frame " << frame;
    });
}

// At speed 40 a step of 0.02 s asks for 0.8 units, more than the circle's width plus the thin
// wall, 0.6 + 0.05, so testing for overlap only at the end of each step could miss the wall.
INSTANTIATE_TEST_SUITE_P(
    FrameTimes, WalkIntoAWall,
    ::testing::Values(WalkCase{"At30fps", 1.0f / 30.0f, 4.0f, 1.0f}, WalkCase{"At60fps", 1.0f / 60.0f, 4.0f, 1.0f},
                      WalkCase{"At144fps", 1.0f / 144.0f, 4.0f, 1.0f}, WalkCase{"At10fps", 0.1f, 4.0f, 1.0f},
                      WalkCase{"HitchesOfAThirdOfASecond", 0.34f, 4.0f, 1.0f},
                      WalkCase{"FastIntoAThinWallAt30fps", 1.0f / 30.0f, 40.0f, 0.05f},
                      WalkCase{"FastIntoAThinWallAt144fps", 1.0f / 144.0f, 40.0f, 0.05f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AMoveKeepsTheBodysOwnVelocityAndTheLastTargetWins) {
    GameObject* mascot = Make("Mascot", {0, 0});
    Rigidbody2D* body = AddBody(mascot, RigidbodyType2D::Dynamic);
    AddCircle(mascot, kRadius, false);

    body->MovePosition({5, 5});
    body->MovePosition({0.1f, -0.2f});
    Steps(1);
    EXPECT_NEAR(mascot->transform()->Position().x, 0.1f, 1e-4f);
    EXPECT_NEAR(mascot->transform()->Position().y, -0.2f, 1e-4f);
    EXPECT_EQ(body->Velocity(), Vector2{}) << "it stands once the move is done";

    // If the move had stayed on as velocity, 0.1 units in 0.02 s would be 5 units per second, and
    // these steps would carry x on to 0.4.
    Steps(3);
    EXPECT_NEAR(mascot->transform()->Position().x, 0.1f, 1e-4f) << "a move is made once";
}

TEST_F(PhysicsTest, ADisabledBodyForgetsItsMove) {
    GameObject* mascot = Make("Mascot", {0, 0});
    Rigidbody2D* body = AddBody(mascot, RigidbodyType2D::Dynamic);
    body->MovePosition({1, 0});
    mascot->SetActive(false);
    mascot->SetActive(true);
    Steps(2);
    EXPECT_EQ(mascot->transform()->Position().XY(), (Vector2{0, 0}));
}

TEST_F(PhysicsTest, ASolidThatAppearsOverAStandingBodyPushesItOut) {
    // The mascot stands on a price marker when the shelf unlocks and shows its solid footprint there.
    GameObject* mascot = Make("Mascot", {0.2f, 0.3f});
    Rigidbody2D* body = AddBody(mascot, RigidbodyType2D::Dynamic);
    AddCircle(mascot, kRadius, false);
    GameObject* shelf = Make("Shelf", {0, 0});
    GameObject* visuals = Make("Visuals", {0, 0}, shelf);
    // The box covers x from -1 to 1 and y from 0 to 0.9, so the mascot at (0.2, 0.3) is well
    // inside it once it shows.
    AddBox(visuals, {2.0f, 0.9f}, false)->offset = {0, 0.45f};
    visuals->SetActive(false);
    Steps(5);
    visuals->SetActive(true);

    for (int i = 0; i < 50; ++i) {
        // The target is read afresh each step; a fixed one would keep calling the body back into
        // the box.
        body->MovePosition(mascot->transform()->Position().XY());  // standing still
        Steps(1);
    }

    Vector3 at = mascot->transform()->Position();
    // Leaving by any side counts: the centre must be a radius beyond an edge, less 0.02 of slack,
    // so y >= 1.18, y <= -0.28 or |x| >= 1.28.
    const bool clear = at.y >= 0.9f + kRadius - 0.02f || at.y <= -kRadius + 0.02f || std::fabs(at.x) >= 1.0f + kRadius - 0.02f;
    EXPECT_TRUE(clear) << "at (" << at.x << ", " << at.y << ")";
}

}  // namespace
}  // namespace physics_test
