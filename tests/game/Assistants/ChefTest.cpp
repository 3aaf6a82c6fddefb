/*
 * Plays a chef that fetches apples from a tree and feeds them to a juicer's tray, in a running
 * scene. Tests step frames until a state or stock is reached, with a limit in seconds, and read
 * the log to learn which condition caused a change. Some disturb the run midway, by moving the
 * chef, breaking a generator or filling the tray, to see how it recovers.
 */
#include "game/Assistants/Chef.h"

#include "game/Assistants/AssistantsTestSetup.h"
#include "game/Assistants/ChefStateGathering.h"
#include "game/Generators/Generator.h"
#include "game/Generators/GeneratorRequirement.h"
#include "game/Products/ProductViewPool.h"
#include "game/Shared/AIMovement.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class ChefTest : public AssistantsTestSetup {
protected:
    // Runs before any test body, so a test can still alter the save before it calls Start.
    ChefTest() { UnlockInSave({MarketIdentity::GENERATOR_A_1, MarketIdentity::GENERATOR_C_1, MarketIdentity::CHEF_1}); }
    Chef& Cook() { return *Get<Chef>("Chef_CHEF_1"); }
    Generator& Juicer() { return *Get<Generator>("Generator_GENERATOR_C_1"); }
    GeneratorRequirement& Tray() { return *Juicer().Requirements.front(); }
    // Puts units straight from the pool onto the tray, without the chef. Each gets the tray's own
    // product data first, so that it is the product the tray asks for.
    void PutApplesOnTray(int count) {
        for (int i = 0; i < count; ++i) {
            ProductView* unit = ProductViewPool::Pool().GetResource();
            unit->SetProductData(Tray().ProductData());
            Tray().AddProduct(unit);
        }
    }
};

// Juice in stock proves the whole trip, so the log is read only afterwards, when each change of
// state has been written.
TEST_F(ChefTest, FeedsTheJuicerWithApplesFromTheTree) {
    Start();
    ASSERT_TRUE(StepUntil([this] { return Juicer().CurrentStock() >= 2; }, 120));
    EXPECT_TRUE(Changed("Chef_CHEF_1", "Idle", "Gathering", "Product Assigned"));
    EXPECT_TRUE(Changed("Chef_CHEF_1", "Gathering", "Stocking requirement",
                        "Requirement is NOT full and Should Drop to shelve (KQ)"));
    EXPECT_TRUE(Changed("Chef_CHEF_1", "Stocking requirement", "Idle", "Stack Empty"));
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Info,
                                   "Chef_CHEF_1 - Requirement assigned: Apple (ProductData) from generator: "
                                   "Generator_GENERATOR_C_1"));
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Info,
                                   "Chef_CHEF_1 - Already has a generator assigned. Generator_GENERATOR_A_1, stock:"));
    EXPECT_EQ(H().Log().Count(engine::LogLevel::Error), 0u);
}

// As for a machine: standing out of the tray's reach at its spot, it steps up to the tray and delivers.
TEST_F(ChefTest, PushedOutOfTheTraysReachItStepsBackAndDelivers) {
    Start();
    ASSERT_TRUE(StepUntil([this] { 
        return StateOf(Cook()) == "Stocking requirement" && Cook().Movement().ReachedDestination();
    }, 60));
    const int32_t carried = Cook().StackController().CarryingProductsCount();
    const engine::Vector3 spot = Tray().GetChefDestination()->Position();
    // Moves the chef 0.8 units further along the line from the tray through its spot: from 1 unit
    // away it would end 1.8 away.
    const engine::Vector3 away = (spot - Tray().transform()->Position()).Normalized() * 0.8f;
    Cook().transform()->SetPosition(spot + away);
    H().Step(2);  // a physics step reports the contact's end
    ASSERT_FALSE(Cook().Touches(&Tray()));
    // A smaller load than before the push shows that a unit was handed over.
    EXPECT_TRUE(StepUntil([this, carried] { return Cook().StackController().CarryingProductsCount() < carried; }, 5));
}

TEST_F(ChefTest, AFullLoadForATrayWithLessRoomDeliversWhatFits) {
    Start();
    // Broken before the chef sets out, so the juicer cannot use up apples and reopen room that the
    // test counts on being gone.
    Juicer().Break();  // it takes nothing from its tray while broken
    ASSERT_TRUE(StepUntil([this] { return Cook().StackController().IsFull(); }, 60));
    ASSERT_EQ(StateOf(Cook()), "Gathering");
    // The mascot fills the tray while the chef's last pick lands: one slot left for two carried apples.
    PutApplesOnTray(Tray().FreeSlots() - 1);
    // With two apples carried and one slot free the tray is not full, so the chef still goes to
    // deliver instead of giving up the load.
    ASSERT_TRUE(StepUntil([this] { return StateOf(Cook()) != "Gathering"; }, 1));
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Info,
                                   "from 'Gathering' to 'Stocking requirement'. Condition: 'Requirement is NOT full and "
                                   "Should Drop to shelve (KQ)'. Current Stack: '2'"));
    ASSERT_TRUE(StepUntil([this] { return Tray().IsFull(); }, 30));
    // The one left over cannot go anywhere while the juicer is broken: it goes to the bin.
    ASSERT_TRUE(StepUntil([this] { return StateOf(Cook()) == "ThrowingToBin"; }, 5));
    ASSERT_TRUE(StepUntil([this] { return StateOf(Cook()) == "Idle"; }, 30));
    EXPECT_TRUE(Cook().StackController().IsEmpty());
}

TEST_F(ChefTest, AChefKeepsItsLastGeneratorWhenNoneHasStockAndDeliversWhatItCarries) {
    Start();
    ASSERT_TRUE(StepUntil([this] { return Cook().StackController().CarryingProductsCount() == 1; }, 60));
    Generator& tree = *Get<Generator>("Generator_GENERATOR_A_1");
    tree.Break();
    while (tree.CurrentStock() > 0) ProductViewPool::Pool().Store(tree.PickProduct());
    // The chef holds one apple of the two it can carry, and with the tree emptied no second one
    // will come, so it has to leave with a partial load.
    ASSERT_TRUE(StepUntil([this] { return StateOf(Cook()) == "Stocking requirement"; }, 5));
    EXPECT_EQ(Cook().GatheringState()->TargetGenerator.Get(), &tree);
    ASSERT_TRUE(StepUntil([this] { return StateOf(Cook()) == "Idle"; }, 30));
    // The single carried apple ended on the tray, not in the bin.
    EXPECT_EQ(Tray().StockCount(), 1);
}

TEST_F(ChefTest, ATrayNoGeneratorCanFillIsNeverChosen) {
    // Undoes the constructor's unlocking of the only apple source; it has to happen before Start,
    // while the scene is not yet built from the save.
    MarketGeneratorData& tree = *Record().GeneratorsData->At(MarketIdentity::GENERATOR_A_1);
    tree.IsUnlocked = false;
    tree.UnlockMoneyLeft = 10;
    Start();
    H().StepSeconds(3);
    EXPECT_EQ(StateOf(Cook()), "Idle");
    // This line shows that the chef did look for a tray, so the missing assignment below is a
    // refusal and not a chef that never ran.
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Info, "Chef_CHEF_1 - Trying to assign target requirement"));
    EXPECT_FALSE(H().Log().Contains("Requirement assigned"));
}

}  // namespace
}  // namespace game
