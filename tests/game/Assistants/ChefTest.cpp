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

// The tree breaks with one apple left while the chef walks to it: its pick of that last apple leaves no generator
// to gather from, and what it carries must still reach the tray.
TEST_F(ChefTest, AChefWhoseLastPickEmptiesItsBrokenGeneratorKeepsThatTargetAndDeliversWhatItCarries) {
    Start();
    Generator& tree = *Get<Generator>("Generator_GENERATOR_A_1");
    ASSERT_TRUE(StepUntil([&tree] { return tree.CurrentStock() == 1; }, 5));
    tree.Break();
    ASSERT_EQ(StateOf(Cook()), "Gathering");
    ASSERT_TRUE(Cook().StackController().IsEmpty()) << "still on its way to the tree";
    ASSERT_TRUE(StepUntil([this] { return Cook().StackController().CarryingProductsCount() == 1; }, 30));
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Info, "Chef_CHEF_1 - No generators found for product: Apple"));
    EXPECT_EQ(Cook().GatheringState()->TargetGenerator.Get(), &tree);
    ASSERT_TRUE(StepUntil([this] { return StateOf(Cook()) == "Stocking requirement"; }, 5));
    ASSERT_TRUE(StepUntil([this] { return StateOf(Cook()) == "Idle"; }, 30));
    EXPECT_EQ(Tray().StockCount(), 1);
}

// A load that fills the tray exactly leaves at once, before the stack is full.
TEST_F(ChefTest, ALoadThatFillsTheTrayExactlyGoesAtOnce) {
    Start();
    Juicer().Break();  // it takes nothing from its tray while broken
    PutApplesOnTray(Tray().FreeSlots() - 1);
    ASSERT_TRUE(StepUntil([this] { return Tray().IsFull(); }, 60));
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Info,
                                   "from 'Gathering' to 'Stocking requirement'. Condition: 'Requirement is NOT full and "
                                   "Should Drop to shelve (KQ)'. Current Stack: '1'"));
    ASSERT_TRUE(StepUntil([this] { return StateOf(Cook()) == "Idle"; }, 5));
    EXPECT_TRUE(Cook().StackController().IsEmpty());
    EXPECT_FALSE(H().Log().Contains("to 'ThrowingToBin'"));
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

struct StockCase {
    const char* name;
    int32_t farStock;   // GENERATOR_A_1, first in the registry's order
    int32_t nearStock;  // GENERATOR_A_2
    const char* chosen;
};

// The chef is hired once the trees hold what the case says, and chooses on its first step into gathering.
class ChefChoosesAGenerator : public ChefTest, public ::testing::WithParamInterface<StockCase> {
protected:
    ChefChoosesAGenerator() {
        UnlockInSave({MarketIdentity::GENERATOR_A_2});
        MarketAssistantData& chef = *Record().AssistantsData->At(MarketIdentity::CHEF_1);
        chef.IsUnlocked = false;
        chef.IsUnlockable = true;
        chef.UnlockMoneyLeft = 10;
    }
};

TEST_P(ChefChoosesAGenerator, TheOneWithTheMostStockAndOfEqualOnesTheNearest) {
    const StockCase& c = GetParam();
    Start("Kitchen");
    Generator& far = *Get<Generator>("Generator_GENERATOR_A_1");
    Generator& near = *Get<Generator>("Generator_GENERATOR_A_2");
    ASSERT_TRUE(StepUntil([&] { return far.CurrentStock() == 4 && near.CurrentStock() == 4; }, 10));
    while (far.CurrentStock() > c.farStock) ProductViewPool::Pool().Store(far.PickProduct());
    while (near.CurrentStock() > c.nearStock) ProductViewPool::Pool().Store(near.PickProduct());
    auto& hiring = *Market().AssistantsViewModels().At(MarketIdentity::CHEF_1);
    hiring.PayToUnlock(hiring.UnlockMoneyLeft().Value());
    ASSERT_TRUE(StepUntil([this] { return StateOf(Cook()) == "Gathering"; }, 1));
    ASSERT_NE(Cook().GatheringState()->TargetGenerator.Get(), nullptr);
    EXPECT_EQ(Cook().GatheringState()->TargetGenerator->Name(), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, ChefChoosesAGenerator,
    ::testing::Values(StockCase{"MoreStockFartherAway", 4, 1, "Generator_GENERATOR_A_1"},
                      StockCase{"EqualStockNearer", 4, 4, "Generator_GENERATOR_A_2"}),
    [](const ::testing::TestParamInfo<StockCase>& info) { return info.param.name; });

}  // namespace
}  // namespace game
