/*
 * Checks how a unit travels to a target and what happens to it on arrival. A move reparents the
 * unit at once, while the flight itself takes several frames. A unit sent off with the return flag
 * goes back to the pool when it arrives, unless another move has taken over meanwhile. The tests
 * step the harness by frames to look at both sides of the arrival.
 */
#include "game/Shared/StackFixture.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tasks/Routine.h"

namespace game {
namespace {

class ProductViewTest : public StackFixture {
protected:
    engine::Transform* BinPoint() { return H().Find("Bin")->transform(); }
};

TEST_F(ProductViewTest, AUnitShowsItsKindsPicture) {
    ProductView* unit = Unit("Apple");
    EXPECT_EQ(unit->ProductData, Kind("Apple"));
    ASSERT_NE(unit->spriteRenderer->sprite, nullptr);
    EXPECT_EQ(unit->spriteRenderer->sprite, engine::Sprite::Load("products/apple"));
}

TEST_F(ProductViewTest, AUnitThrownAwayReturnsToThePoolWhenItArrives) {
    ProductView* unit = Unit("Apple");
    unit->MoveTo(BinPoint(), true);
    EXPECT_EQ(unit->transform()->Parent(), BinPoint());
    // After five frames the unit is still in flight, and two more bring it in, so the arrival
    // falls in the sixth or seventh frame.
    H().Step(5);
    EXPECT_TRUE(unit->gameObject()->ActiveSelf());
    H().Step(2);
    EXPECT_FALSE(unit->gameObject()->ActiveSelf());
    // Getting this very unit back shows that it is available for reuse and was not merely
    // deactivated.
    EXPECT_EQ(ProductViewPool::Pool().GetResource(), unit);
}

TEST_F(ProductViewTest, AUnitSentElsewhereOnItsWayToTheBinIsNotReturned) {
    ProductView* unit = Unit("Apple");
    unit->MoveTo(BinPoint(), true);
    H().Step(3);
    // Three frames in, the flight to the bin is unfinished. The new move must cancel the pending
    // return, or the unit would be deactivated while it lies in the stack.
    stack->AddProduct(unit);
    H().StepSeconds(0.3);
    EXPECT_TRUE(unit->gameObject()->ActiveSelf());
    EXPECT_EQ(unit->transform()->Parent(), Slot(0));
}

TEST_F(ProductViewTest, AMoveTakesItsTargetsRotation) {
    BinPoint()->SetEulerAngles({0, 180, 0});
    ProductView* unit = Unit("Apple");
    unit->MoveTo(BinPoint(), false);
    // No frame has been stepped since the move began, so the rotation must be taken at the start
    // and not on arrival.
    EXPECT_NEAR(unit->transform()->EulerAngles().y, 180.0f, 0.01f);
}

// The register waits for each product to reach its counter.
class Counter final : public engine::Component {
public:
    bool arrived = false;
    engine::Task<void> Checkout(ProductView* unit, engine::Transform* counter) {
        // The coroutine is suspended here for the whole flight, so the flag below can only be set
        // once the move routine has finished.
        co_await unit->MoveToRoutine(counter, true);
        arrived = true;
    }
};

TEST_F(ProductViewTest, TheMoveRoutineEndsWhenTheUnitArrives) {
    auto* counter = H().Find("Bin")->AddComponent<Counter>();
    ProductView* unit = Unit("Apple");
    engine::StartRoutine(counter, counter->Checkout(unit, BinPoint()));
    H().Step(5);
    EXPECT_FALSE(counter->arrived);
    H().Step(3);
    EXPECT_TRUE(counter->arrived);
    EXPECT_FALSE(unit->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace game
