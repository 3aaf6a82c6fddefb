/*
 * Covers the bin that characters throw surplus products into: a unit popped off a stack becomes a
 * child of the bin, glides in, and is stored in the shared pool. The fixture adds the bin to an
 * object of the scene and loads a stack with three units for the tests to throw.
 */
#include "game/Bin/BinView.h"

#include "game/Shared/StackFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class BinViewTest : public StackFixture {
protected:
    void SetUp() override {
        StackFixture::SetUp();
        bin = H().Find("Bin")->AddComponent<BinView>();
        // The limit is raised before the three units are added, so there is room for all of them.
        stack->UpdateMaxStack(6);
        for (const char* kind : {"Apple", "Banana", "Cherry"}) stack->AddProduct(Unit(kind));
        H().StepSeconds(0.2);
    }

    BinView* bin = nullptr;
};

TEST_F(BinViewTest, AnyCharacterMayUseItAtAnyTime) {
    EXPECT_TRUE(bin->CanInteract());
    // The same bin is asked through each role's interface, since servants and chefs see it only as
    // that.
    const IInteractableByServant& byServant = *bin;
    const IInteractableByChef& byChef = *bin;
    EXPECT_TRUE(byServant.CanInteract());
    EXPECT_TRUE(byChef.CanInteract());
}

TEST_F(BinViewTest, ThrownUnitsGlideInAndAreBackInThePoolATenthOfASecondLater) {
    ProductView* top = stack->PopLastProduct();
    ProductView* next = stack->PopLastProduct();
    bin->TakeProduct(top);
    bin->TakeProduct(next);
    EXPECT_EQ(stack->CarryingProductsCount(), 1);
    EXPECT_EQ(top->transform()->Parent(), bin->transform());
    // The first frame starts the move and the seventh comes six frames later, which is 0.1 s at 60
    // frames a second. After five frames both units must still be visible.
    H().Step(5);
    EXPECT_TRUE(top->gameObject()->ActiveSelf());
    EXPECT_TRUE(next->gameObject()->ActiveSelf());
    H().Step(2);  // 0.1 s after the first update of the move
    EXPECT_FALSE(top->gameObject()->ActiveSelf());
    EXPECT_FALSE(next->gameObject()->ActiveSelf());
    // The last one stored is the first one handed out again.
    EXPECT_EQ(ProductViewPool::Pool().GetResource(), next);
    EXPECT_EQ(ProductViewPool::Pool().GetResource(), top);
    EXPECT_EQ(H().Log().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace game
