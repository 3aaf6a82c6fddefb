// Shelves on the "Floor" fixture scene: three shelves (two of apples, one of bananas) with five slots each and a
// capacity of four, in a market whose income multiplier is 1.25.
#include "game/MarketFloorTestSetup.h"

#include "game/GameManager/GameManager.h"
#include "game/GameState/MarketStateShelfViewModel.h"
#include "game/Products/ProductViewPool.h"
#include "game/Shelves/Shelf.h"

#include "engine/assets/Resources.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace game {
namespace {

// Tests prepare the save first and load the scene afterwards, because a shelf takes its stock from
// the save when the scene starts.
class ShelfTest : public MarketFloorTestSetup {
protected:
    Shelf* ShelfOf(MarketIdentity identity) { return Get<Shelf>("Shelf_" + EnumToString(identity)); }
    // Reads the stock from the market's view model, not from the written save text, so a change
    // shows at once without waiting for a write.
    static int32_t Saved(MarketIdentity identity) {
        return Market().ShelvesViewModels().At(identity)->CurrentStock().Value();
    }
    static ProductView* Unit(const std::string& kind) {
        ProductView* unit = ProductViewPool::Pool().GetResource();
        unit->SetProductData(engine::Resources::Load<ProductData>(kind));
        return unit;
    }
    // Looks only at the parent, so it already holds while a unit is still gliding; a local
    // position of zero is what tells that it has arrived.
    static bool SitsOn(const ProductView* unit, const Shelf& shelf, size_t slot) {
        return unit->transform()->Parent() == shelf.slots.at(slot)->transform();
    }
};

// The expected count is the saved one held between zero and the smaller of the capacity and the
// slot count, and a warning is due whenever that changes the number: 6 on 5 slots gives 4, 4 on 2
// slots gives 2, -2 gives 0.
struct RefillCase {
    int32_t saved;
    size_t slots;
    int32_t placed;
    bool warned;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of RefillCase.
void PrintTo(const RefillCase& c, std::ostream* out) {
    *out << c.saved << " saved on " << c.slots << " slots";
}

class ShelfRefillTest : public ShelfTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(ShelfRefillTest, ASceneLoadPutsTheSavedStockBackOnTheSlotsAsFarAsTheShelfCanHoldIt) {
    const RefillCase c = GetParam();
    UnlockInSave(MarketIdentity::SHELF_1);
    SetShelfStockInSave(MarketIdentity::SHELF_1, c.saved);
    H().LoadScene("Floor");
    Shelf* shelf = ShelfOf(MarketIdentity::SHELF_1);
    // The cut must come between the load and the first step: the start steps run in that step, and
    // the refill has to see the shortened list.
    shelf->slots.resize(c.slots);
    H().Step();

    // Stops the test on a wrong count, since the loop below indexes the products up to the
    // expected number.
    ASSERT_EQ(shelf->CurrentStock(), c.placed);
    for (int32_t i = 0; i < c.placed; ++i) {
        const ProductView* unit = shelf->CurrentProducts()[i].Get();
        EXPECT_TRUE(SitsOn(unit, *shelf, i)) << i;
        EXPECT_EQ(unit->transform()->LocalPosition(), engine::Vector3{}) << "placed at once, no glide";
        EXPECT_EQ(unit->ProductData, shelf->ProductData);
    }
    // The refill also corrects the stored number, so 6 becomes 4 and -2 becomes 0 rather than
    // being clamped again on every load.
    EXPECT_EQ(Saved(MarketIdentity::SHELF_1), c.placed) << "the saved stock follows what is on the shelf";
    // One warning covers the whole correction, however many units are dropped: 4 saved on 2 slots
    // loses two units and still logs once.
    EXPECT_EQ(Log().Count(engine::LogLevel::Warning), c.warned ? 1u : 0u);
    EXPECT_EQ(Log().Count(engine::LogLevel::Error), 0u);
}

// A capacity of four on five slots, unless the case cuts the slots.
INSTANTIATE_TEST_SUITE_P(SavedStocks, ShelfRefillTest,
                         ::testing::Values(RefillCase{3, 5, 3, false}, RefillCase{4, 5, 4, false},
                                           RefillCase{6, 5, 4, true}, RefillCase{4, 2, 2, true},
                                           RefillCase{0, 5, 0, false}, RefillCase{-2, 5, 0, true},
                                           RefillCase{std::numeric_limits<int32_t>::min(), 5, 0, true}));

TEST_F(ShelfTest, ALockedShelfShowsNothingAndCannotBeTouchedUntilItIsUnlocked) {
    // Stock is saved on a shelf that is still locked, so the empty shelf below shows that the lock
    // wins over the saved number.
    SetShelfStockInSave(MarketIdentity::SHELF_3, 3);
    MakeUnlockableInSave(MarketIdentity::SHELF_3);
    Start("Floor");
    Shelf* shelf = ShelfOf(MarketIdentity::SHELF_3);
    EXPECT_TRUE(shelf->IsEmpty());
    EXPECT_FALSE(shelf->GetComponent<engine::PolygonCollider2D>()->Enabled());
    EXPECT_EQ(shelf->txtPrice->text, "2$") << "labelled while locked too";

    // Ten pays off what is owed, and the unlock runs inside the call: the collider and the product
    // lookup are checked without a step in between.
    Market().ShelvesViewModels().At(MarketIdentity::SHELF_3)->PayToUnlock(10);
    EXPECT_TRUE(shelf->IsUnlocked());
    EXPECT_TRUE(shelf->GetComponent<engine::PolygonCollider2D>()->Enabled());
    EXPECT_EQ(GameManager::Instance()->GetShelfForProduct(shelf->ProductData.get()), shelf);
}

TEST_F(ShelfTest, UnitsGoOnTheNextSlotAndCustomersTakeTheOnePutOnLast) {
    UnlockInSave(MarketIdentity::SHELF_1);
    // The two saved units take slots 0 and 1, which is why the units added below are expected on
    // slots 2 and 3.
    SetShelfStockInSave(MarketIdentity::SHELF_1, 2);
    Start("Floor");
    Shelf* shelf = ShelfOf(MarketIdentity::SHELF_1);

    ProductView* first = Unit("Apple");
    ProductView* second = Unit("Apple");
    shelf->AddProduct(first);
    EXPECT_EQ(Saved(MarketIdentity::SHELF_1), 3);
    shelf->AddProduct(second);
    EXPECT_EQ(Saved(MarketIdentity::SHELF_1), 4);
    EXPECT_TRUE(SitsOn(first, *shelf, 2));
    EXPECT_TRUE(SitsOn(second, *shelf, 3));
    EXPECT_NE(second->transform()->LocalPosition(), engine::Vector3{}) << "it glides there";
    // Full means the capacity of four is reached, even though the fifth slot is still empty.
    EXPECT_TRUE(shelf->IsFull());

    H().StepSeconds(0.12);
    EXPECT_EQ(second->transform()->LocalPosition(), engine::Vector3{});

    // The shelf works as a stack: the last unit added comes off first, and the saved stock drops
    // in the same call.
    EXPECT_EQ(shelf->SubstractProduct(), second);
    EXPECT_EQ(Saved(MarketIdentity::SHELF_1), 3);
    EXPECT_FALSE(shelf->IsFull());
    // Free slots are counted against the capacity, 4 - 3 = 1; counting the five slots would give
    // 2.
    EXPECT_EQ(shelf->FreeSlots(), 1);
}

TEST_F(ShelfTest, AUnitWithNoSlotOrAnEmptyShelfIsRefusedAndNothingChanges) {
    UnlockInSave(MarketIdentity::SHELF_1);
    UnlockInSave(MarketIdentity::SHELF_2);
    SetShelfStockInSave(MarketIdentity::SHELF_1, 2);
    H().LoadScene("Floor");
    // With two slots and two saved units every slot is taken, yet the capacity of four is not
    // reached. The added unit is therefore refused for want of slot 2, not because the shelf is
    // full.
    ShelfOf(MarketIdentity::SHELF_1)->slots.resize(2);
    H().Step();
    engine::Log::SetEnabled(true);

    Shelf* cramped = ShelfOf(MarketIdentity::SHELF_1);
    ProductView* unit = Unit("Apple");
    cramped->AddProduct(unit);
    EXPECT_EQ(cramped->CurrentStock(), 2);
    EXPECT_EQ(Saved(MarketIdentity::SHELF_1), 2);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "Shelf SHELF_1 has no slot 2"));

    Shelf* empty = ShelfOf(MarketIdentity::SHELF_2);
    EXPECT_EQ(empty->SubstractProduct(), nullptr);
    EXPECT_EQ(Saved(MarketIdentity::SHELF_2), 0);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "Shelf SHELF_2 has no product to take"));
}

TEST_F(ShelfTest, APriceLabelIsTheSalePriceWhenTheSceneLoaded) {
    // Apple: base 1 at 1.25 rounds up to 2, or 3 while double money runs (2.5 rounded up), then stays so.
    GameStateViewModel::BuffsViewModel().DoubleMoneyBuff().Activate(std::chrono::minutes(3));
    // The buff has to be active before the scene starts, because the label is worked out then.
    Start("Floor");
    Shelf* shelf = ShelfOf(MarketIdentity::SHELF_1);
    EXPECT_EQ(shelf->txtPrice->text, "3$");
    // Without the buff the price would be 2, so a label that still reads 3$ after a step shows
    // that it does not follow the buff.
    GameStateViewModel::BuffsViewModel().DoubleMoneyBuff().Deactivate();
    H().Step();
    EXPECT_EQ(shelf->txtPrice->text, "3$");
}

TEST_F(ShelfTest, CustomersStandAtOneOfItsSpotsAndOnlyItsOwnKindCanBeDropped) {
    UnlockInSave(MarketIdentity::SHELF_1);
    Start("Floor");
    Shelf* shelf = ShelfOf(MarketIdentity::SHELF_1);
    // The choice is random, so repeated draws check that nothing but the two spots comes back;
    // they do not require both to turn up.
    for (int i = 0; i < 20; ++i) {
        engine::Transform* spot = shelf->GetRandomDestination();
        EXPECT_TRUE(spot == shelf->customerDestinations[0].Get() || spot == shelf->customerDestinations[1].Get());
    }
    EXPECT_TRUE(shelf->CanDrop(*Unit("Apple")));
    EXPECT_FALSE(shelf->CanDrop(*Unit("Banana")));
    // With no spots the shelf returns null instead of indexing an empty list, so a caller has to
    // allow for that.
    shelf->customerDestinations.clear();
    EXPECT_EQ(shelf->GetRandomDestination(), nullptr);
}

}  // namespace
}  // namespace game
