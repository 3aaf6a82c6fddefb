/*
 * Checks how a StackController takes, holds and gives up pooled product units. Adding a unit
 * changes the count and the unit's parent slot within the call, while its position glides to the
 * slot's origin over the following frames. Tests therefore check the bookkeeping right away and
 * step the harness before they check positions. Units are compared by pointer, so a test notices
 * when a different unit of the same kind comes back.
 */
#include "game/Shared/StackFixture.h"

#include "engine/render/SpriteRenderer.h"

#include <vector>

namespace game {
namespace {

class StackControllerTest : public StackFixture {
protected:
    // Adds one unit for each kind, the first one lowest, on top of whatever the stack already
    // carries. The wait of 0.2 s outlasts the glide of 0.1 s, so the returned units are at rest.
    std::vector<ProductView*> Carry(std::initializer_list<const char*> kinds) {
        std::vector<ProductView*> units;
        for (const char* kind : kinds) {
            units.push_back(Unit(kind));
            stack->AddProduct(units.back());
        }
        H().StepSeconds(0.2);
        return units;
    }
    bool MarkerShown(int index) { return stack->slots.at(static_cast<size_t>(index))->txtMax->gameObject()->ActiveSelf(); }
};

TEST_F(StackControllerTest, AnAddedUnitIsCarriedAtOnceAndReachesTheNextSlotInATenthOfASecond) {
    Carry({"Apple", "Apple", "Banana"});
    ProductView* unit = Unit("Cherry");
    stack->AddProduct(unit);
    EXPECT_EQ(stack->CarryingProductsCount(), 4);
    EXPECT_EQ(stack->GetLastProduct(), unit);
    EXPECT_EQ(unit->transform()->Parent(), Slot(3));
    EXPECT_FALSE(Arrived(unit));
    // The glide of 0.1 s is six frames at 60 a second. The checks fall after five and after seven,
    // one frame clear of the end on either side.
    H().Step(5);
    EXPECT_FALSE(Arrived(unit));
    H().Step(2);
    EXPECT_TRUE(Arrived(unit));
}

// Carried bottom to top; the kind taken; which units stay, bottom to top.
struct TakeCase {
    std::vector<const char*> carried;
    const char* taken;
    // Index from the bottom, starting at 0, of the unit that must come off. With Apple, Banana,
    // Apple, Cherry and Apple taken it is 2, not 0.
    size_t takenPosition;
};

class StackTakeTest : public StackControllerTest, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(StackTakeTest, TakingAKindRemovesItsTopmostUnitAndSlidesTheOnesAboveDown) {
    const TakeCase& c = GetParam();
    std::vector<ProductView*> units;
    for (const char* kind : c.carried) {
        units.push_back(Unit(kind));
        stack->AddProduct(units.back());
    }
    H().StepSeconds(0.2);

    EXPECT_TRUE(stack->ContainsProduct(Kind(c.taken)));
    EXPECT_EQ(stack->PopLastProduct(Kind(c.taken)), units[c.takenPosition]);
    // The same removal on the expected list: after index 2 of four is taken, the Cherry from slot
    // 3 has index 2, which is the slot it must slide to.
    units.erase(units.begin() + static_cast<std::ptrdiff_t>(c.takenPosition));
    ASSERT_EQ(stack->CarryingProductsCount(), static_cast<int32_t>(units.size()));
    H().StepSeconds(0.12);
    for (size_t i = 0; i < units.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(units[i]->transform()->Parent(), Slot(static_cast<int>(i)));
        EXPECT_TRUE(Arrived(units[i]));
    }
}

// The cases take from the middle, the bottom and the top, so one, three and no units have to slide
// down.
INSTANTIATE_TEST_SUITE_P(Stacks, StackTakeTest,
                         ::testing::Values(TakeCase{{"Apple", "Banana", "Apple", "Cherry"}, "Apple", 2},
                                           TakeCase{{"Apple", "Banana", "Banana", "Cherry"}, "Apple", 0},
                                           TakeCase{{"Apple", "Banana", "Cherry"}, "Cherry", 2}));

TEST_F(StackControllerTest, PoppingTheTopMovesNothingElse) {
    auto units = Carry({"Apple", "Banana"});
    EXPECT_EQ(stack->PopLastProduct(), units[1]);
    EXPECT_EQ(stack->GetLastProduct(), units[0]);
    // Checked without a step in between, so a glide started by the pop would still be running.
    EXPECT_FALSE(units[0]->IsMoving());
}

TEST_F(StackControllerTest, ClearReturnsEveryUnitToThePoolTopFirst) {
    auto units = Carry({"Apple", "Banana", "Cherry"});
    stack->Clear();
    EXPECT_TRUE(stack->IsEmpty());
    for (ProductView* unit : units) EXPECT_FALSE(unit->gameObject()->ActiveSelf());
    // The bottom unit went back last, so it is handed out first.
    EXPECT_EQ(ProductViewPool::Pool().GetResource(), units[0]);
    EXPECT_EQ(ProductViewPool::Pool().GetResource(), units[1]);
}

TEST_F(StackControllerTest, InitializeForgetsTheUnitsWithoutReturningThem) {
    auto units = Carry({"Apple", "Banana"});
    stack->Initialize();
    EXPECT_TRUE(stack->IsEmpty());
    // Still active, unlike after Clear, which hands its units back to the pool and leaves them
    // inactive.
    EXPECT_TRUE(units[0]->gameObject()->ActiveSelf());
}

TEST_F(StackControllerTest, TakingFromAStackWithoutASuitableUnitLogsAnErrorAndChangesNothing) {
    EXPECT_EQ(stack->GetLastProduct(), nullptr);
    EXPECT_EQ(stack->PopLastProduct(), nullptr);
    // One error from each of the two calls above.
    EXPECT_EQ(H().Log().Count(engine::LogLevel::Error), 2u);

    auto units = Carry({"Apple"});
    EXPECT_FALSE(stack->ContainsProduct(Kind("Banana")));
    EXPECT_EQ(stack->PopLastProduct(Kind("Banana")), nullptr);
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Error, "carries no Banana to take"));
    EXPECT_EQ(stack->CarryingProductsCount(), 1);
    EXPECT_EQ(stack->GetLastProduct(), units[0]);
}

TEST_F(StackControllerTest, AddingPastTheLastSlotLogsAnErrorAndLeavesTheUnitWhereItIs) {
    Carry({"Apple", "Apple", "Apple", "Apple", "Apple", "Apple"});
    ProductView* extra = Unit("Banana");
    engine::Transform* before = extra->transform()->Parent();
    stack->AddProduct(extra);
    EXPECT_EQ(stack->CarryingProductsCount(), 6);
    EXPECT_EQ(extra->transform()->Parent(), before);
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Error, "Carrier has no stack slot 6 (it has 6)"));
    EXPECT_EQ(stack->GetNextEmptySlot(), nullptr);
}

TEST_F(StackControllerTest, AFullStackShowsItsMarkerInTheNextFreeSlot) {
    // The limit is below the six slots, so the stack is full at five units while slot 5 is still
    // free for the marker.
    stack->UpdateMaxStack(5);
    Carry({"Apple", "Apple", "Apple", "Apple"});
    EXPECT_FALSE(stack->IsFull());
    Carry({"Apple"});
    EXPECT_TRUE(stack->IsFull());
    stack->ShowMax();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(MarkerShown(i), i == 5) << i;

    stack->PopLastProduct();
    // After the pop the next free slot is 4, but the marker was shown in slot 5. Hiding has to
    // reach every slot, not just the next free one.
    stack->HideMax();
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(MarkerShown(i)) << i;

    stack->FlipMax();
    for (const auto& slot : stack->slots) EXPECT_TRUE(slot->txtMax->flipX);
    stack->UnFlipMax();
    for (const auto& slot : stack->slots) EXPECT_FALSE(slot->txtMax->flipX);
}

}  // namespace
}  // namespace game
