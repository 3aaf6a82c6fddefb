/*
 * Plays a servant through its working cycle: choosing a shelf, gathering from a generator,
 * stocking, throwing leftovers into the bin, and sleeping. Each test prepares the save, calls
 * Start, then steps frames until a state, stack or stock shows up, with a time limit so that a
 * stuck servant fails the test instead of hanging it. Transitions are also read from the log,
 * whose condition text tells why the servant changed state. Being awake is measured by the
 * harness's wall clock, which the tests move separately from the frames.
 */
#include "game/Assistants/Servant.h"

#include "game/Assistants/AssistantsTestSetup.h"
#include "game/Generators/Generator.h"
#include "game/Products/ProductViewPool.h"
#include "game/Shared/AIMovement.h"
#include "game/Shelves/Shelf.h"
#include "game/Warnings/MarketWarningController.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/TextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace game {
namespace {

class ServantTest : public AssistantsTestSetup {
protected:
    // The base class has loaded a new game by now, and the scene is not built until Start, so a
    // test can still override these records, as the locked servant's test does.
    ServantTest() {
        UnlockInSave({MarketIdentity::SHELF_1, MarketIdentity::SHELF_2, MarketIdentity::GENERATOR_A_1,
                      MarketIdentity::GENERATOR_B_1, MarketIdentity::SERVANT_1});
    }
    Servant& Stocker() { return *Get<Servant>("Servant_SERVANT_1"); }
    Shelf& ShelfOf(const char* name) { return *Get<Shelf>(name); }
    MarketWarningController& Warnings() { return *MarketWarningController::Instance(); }
    // Call it before Start: the shelves take their stock from the save when the scene loads.
    static void SetShelfStockInSave(MarketIdentity shelf, int32_t stock) {
        Record().ShelvesData->At(shelf)->CurrentStock = stock;
    }
    // As the mascot would: one unit of the shelf's product onto it.
    static void StockOne(Shelf& shelf) {
        ProductView* unit = ProductViewPool::Pool().GetResource();
        unit->SetProductData(shelf.ProductData);
        shelf.AddProduct(unit);
    }
};

TEST_F(ServantTest, RestocksBothShelvesFromTheGeneratorsAndGoesHome) {
    Start();
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Info, "'Servant_SERVANT_1'Entering state 'Idle'"));
    // The limit is in seconds of 60 frames each, so this allows at most 7200 frames.
    ASSERT_TRUE(StepUntil([this] { return ShelfOf("Shelf_SHELF_1").IsFull() && ShelfOf("Shelf_SHELF_2").IsFull(); }, 120));
    // Two trips of two per shelf: its stack holds two and each trip leaves when the stack is full.
    EXPECT_TRUE(Changed("Servant_SERVANT_1", "Idle", "Gathering", "Product Assigned"));
    EXPECT_TRUE(Changed("Servant_SERVANT_1", "Gathering", "Stocking Shelve",
                        "Current shelf is not full and Should drop to shelf"));
    EXPECT_TRUE(Changed("Servant_SERVANT_1", "Stocking Shelve", "Idle", "Stack is Empty"));
    ASSERT_TRUE(StepUntil([this] { return StateOf(Stocker()) == "Idle"; }, 5));
    // Idle begins when the stack is empty, not when the servant is home, so it gets time to walk
    // back before its position is compared.
    H().StepSeconds(3);
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Info, "Servant_SERVANT_1 - No fillable shelves"));
    EXPECT_LT((Stocker().transform()->Position() - Stocker().InitialPosition()).Magnitude(), 0.3f);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_EQ(H().Log().Count(engine::LogLevel::Error), 0u) << H().Log().Lines(engine::LogLevel::Error).front();
}

// Others crowding the pick-up spot can leave it standing just out of the machine's reach, where no touch would
// ever come: it steps up to the machine and goes on picking.
TEST_F(ServantTest, PushedOutOfTheMachinesReachItStepsBackAndGoesOnPicking) {
    Start();
    // One of two slots is taken and the servant has arrived, so it stands at a machine with a pick
    // still to come.
    ASSERT_TRUE(StepUntil([this] {
        return Stocker().StackController().CarryingProductsCount() == 1 && Stocker().Movement().ReachedDestination();
    }, 30));
    // The product carried tells which machine it is at, so the test does not depend on which shelf
    // was chosen.
    Generator& machine = *Get<Generator>(Stocker().StackController().GetLastProduct()->ProductData->Name == "Apple"
                                             ? "Generator_GENERATOR_A_1"
                                             : "Generator_GENERATOR_B_1");
    ASSERT_TRUE(Stocker().Touches(&machine));
    const engine::Vector3 spot = machine.ServantPickupPoint->Position();
    // Moves it 0.8 units further out on the line from the machine through the spot: with the
    // machine at x = 0 and the spot at x = 1, it ends at x = 1.8.
    const engine::Vector3 away = (spot - machine.transform()->Position()).Normalized() * 0.8f;
    Stocker().transform()->SetPosition(spot + away);
    H().Step(2);  // a physics step reports the contact's end
    ASSERT_FALSE(Stocker().Touches(&machine));
    EXPECT_TRUE(StepUntil([this] { return Stocker().StackController().CarryingProductsCount() == 2; }, 5));
}

TEST_F(ServantTest, AShelfFilledByOthersWhileItGathersSendsItsLoadToTheBin) {
    Start();
    // It must already carry something: the move to the bin under test needs a full shelf and
    // products in the stack.
    ASSERT_TRUE(StepUntil([this] { return Stocker().StackController().CarryingProductsCount() == 1; }, 30));
    const std::string target = Stocker().StackController().GetLastProduct()->ProductData->Name == "Apple"
                                   ? "Shelf_SHELF_1"
                                   : "Shelf_SHELF_2";
    Shelf& shelf = ShelfOf(target.c_str());
    while (!shelf.IsFull()) StockOne(shelf);
    ASSERT_TRUE(StepUntil([this] { return StateOf(Stocker()) == "ThrowingToBin"; }, 2));
    EXPECT_TRUE(Changed("Servant_SERVANT_1", "Gathering", "ThrowingToBin", "Current Shelf is full and Stack has products"));
    ASSERT_TRUE(StepUntil([this] { return Stocker().StackController().IsEmpty(); }, 30));
    // The state after the bin is left open, since it may have gone on from Idle by the time it is
    // read.
    EXPECT_TRUE(StepUntil([this] { return StateOf(Stocker()) != "ThrowingToBin"; }, 2));
}

TEST_F(ServantTest, FallsAsleepAfterItsTimeAwakeAndGetsUpASecondAfterTheMascotsTouch) {
    Start();
    // With both shelves full there is nothing to gather, so the servant stays in Idle with an
    // empty stack, where only the clock can change its state.
    ASSERT_TRUE(StepUntil([this] { return ShelfOf("Shelf_SHELF_1").IsFull() && ShelfOf("Shelf_SHELF_2").IsFull(); }, 120));
    ASSERT_TRUE(StepUntil([this] { return StateOf(Stocker()) == "Idle"; }, 5));
    // Time awake is wall-clock time: frames alone do not tire it, and exactly its sleeping time is not enough.
    H().Clock().Set(harness::Harness::ClockStart() + std::chrono::seconds(30));
    H().Step(2);
    EXPECT_EQ(StateOf(Stocker()), "Idle");
    // The limit has to be exceeded: at 30 seconds it was still Idle, at 31 it falls asleep.
    H().AdvanceClock(std::chrono::seconds(1));
    H().Step();
    EXPECT_EQ(StateOf(Stocker()), "Asleep");
    EXPECT_TRUE(Changed("Servant_SERVANT_1", "Idle", "Asleep", "Stack is Empty and time awake exceeded"));
    EXPECT_FALSE(Stocker().CanInteract()) << "walking home, not asleep yet";

    // The Asleep state starts with the walk home. IsSleeping turns true later, and only then can
    // the mascot interact with it.
    ASSERT_TRUE(StepUntil([this] { return Stocker().IsSleeping(); }, 10));
    EXPECT_TRUE(Stocker().CanInteract());
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Info, "Zzzz"));
    EXPECT_NE(Warnings().WarningFor(&Stocker()), nullptr);
    EXPECT_TRUE(Stocker().bubbleSleep->ActiveSelf());
    EXPECT_TRUE(Stocker().zZzZParticles->IsPlaying());

    Stocker().WakeUp();
    EXPECT_FALSE(Stocker().IsSleeping());
    EXPECT_FALSE(Stocker().bubbleSleep->ActiveSelf());
    EXPECT_FALSE(Stocker().zZzZParticles->IsPlaying());
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Info, "WAKING UP"));
    // WakeUp ends the sleep signs at once but the state lasts about a second more: still Asleep
    // after 0.9 seconds, Idle after 1.1.
    H().StepSeconds(0.9);
    EXPECT_EQ(StateOf(Stocker()), "Asleep");
    H().StepSeconds(0.2);
    EXPECT_EQ(StateOf(Stocker()), "Idle");
    EXPECT_EQ(Warnings().WarningFor(&Stocker()), nullptr);
    // The awake clock starts again at the wake-up.
    H().AdvanceClock(std::chrono::seconds(29));
    // Had the count not restarted, it would stand at 31 + 29 = 60 seconds and the servant would be
    // asleep again.
    H().Step(2);
    EXPECT_EQ(StateOf(Stocker()), "Idle");
    EXPECT_EQ(H().Log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(ServantTest, TimeInTheBackgroundCountsAsTimeAwake) {
    Start();
    ASSERT_TRUE(StepUntil([this] { return StateOf(Stocker()) == "Gathering"; }, 5));
    // A jump of the wall clock with no frames in between, as when the app comes back from the background.
    H().AdvanceClock(std::chrono::minutes(5));
    // Five minutes is far past the limit, but a servant that has picked something up must get rid
    // of it first, hence the long wait.
    ASSERT_TRUE(StepUntil([this] { return StateOf(Stocker()) == "Asleep"; }, 60));
    // Only with an empty stack, from Idle or Gathering.
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Info,
                                   "to 'Asleep'. Condition: 'Stack is Empty and time awake exceeded'. Current Stack: '0'"));
}

TEST_F(ServantTest, ALockedServantHasNoMachineUntilItIsBoughtAndThenBuildsItOnce) {
    MarketAssistantData& record = *Record().AssistantsData->At(MarketIdentity::SERVANT_1);
    record.IsUnlocked = false;
    record.IsUnlockable = true;
    record.UnlockMoneyLeft = 10;
    Start();
    EXPECT_EQ(Stocker().StateMachine(), nullptr);
    EXPECT_FALSE(Stocker().txtLevel->gameObject()->ActiveSelf());
    H().Step(10);
    EXPECT_FALSE(H().Log().Contains("Trying to assign target product"));

    auto& viewModel = *Market().AssistantsViewModels().At(MarketIdentity::SERVANT_1);
    // Pays the whole remaining price of 10. No frame is stepped before the next checks, so the
    // state machine must be built within this call.
    viewModel.PayToUnlock(viewModel.UnlockMoneyLeft().Value());
    ASSERT_NE(Stocker().StateMachine(), nullptr);
    EXPECT_EQ(StateOf(Stocker()), "Idle");
    const auto lines = H().Log().Lines(engine::LogLevel::Info);
    // Counted rather than merely searched for, because a second build would enter Idle twice.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "'Servant_SERVANT_1'Entering state 'Idle'"), 1);
    EXPECT_TRUE(Stocker().txtLevel->gameObject()->ActiveSelf());
}

// Its stack holds two; the apple shelf is the only one with room.
TEST_F(ServantTest, ALoadThatFillsTheShelfExactlyGoesAtOnce) {
    // A shelf holds four, so apples have one free slot and bananas none. A single apple fills the
    // shelf, and the servant leaves with 1 of its 2 slots used.
    SetShelfStockInSave(MarketIdentity::SHELF_1, 3);
    SetShelfStockInSave(MarketIdentity::SHELF_2, 4);
    Start();
    ASSERT_TRUE(StepUntil([this] { return ShelfOf("Shelf_SHELF_1").IsFull(); }, 60));
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Info,
                                   "from 'Gathering' to 'Stocking Shelve'. Condition: 'Current shelf is not full and "
                                   "Should drop to shelf'. Current Stack: '1'"));
    ASSERT_TRUE(StepUntil([this] { return StateOf(Stocker()) == "Idle"; }, 5));
    EXPECT_TRUE(Stocker().StackController().IsEmpty());
    EXPECT_FALSE(H().Log().Contains("to 'ThrowingToBin'"));
}

TEST_F(ServantTest, AFullLoadThatNoLongerFitsWaitsAtTheMachineUntilASaleMakesRoom) {
    // Two of four slots are free, so a load of two fits when the servant sets out.
    SetShelfStockInSave(MarketIdentity::SHELF_1, 2);
    SetShelfStockInSave(MarketIdentity::SHELF_2, 4);
    Start();
    Shelf& apples = ShelfOf("Shelf_SHELF_1");
    ASSERT_TRUE(StepUntil([this] { return Stocker().StackController().IsFull(); }, 60));
    StockOne(apples);  // the mascot puts one on while the servant's second apple lands: one slot for two
    // Time enough to show that it neither delivers one of the two nor throws them away.
    H().StepSeconds(3);
    EXPECT_EQ(StateOf(Stocker()), "Gathering");
    EXPECT_EQ(Stocker().StackController().CarryingProductsCount(), 2);

    // The stock drops from 3 back to 2, the load of two fits again, and delivering it fills the
    // shelf to 4.
    ProductViewPool::Pool().Store(apples.SubstractProduct());  // a customer takes one
    ASSERT_TRUE(StepUntil([&apples] { return apples.IsFull(); }, 30));
    ASSERT_TRUE(StepUntil([this] { return StateOf(Stocker()) == "Idle"; }, 5));
    EXPECT_TRUE(Stocker().StackController().IsEmpty());
    EXPECT_FALSE(H().Log().Contains("to 'ThrowingToBin'"));
}

// Both stocks stay below four, so either shelf could be chosen and only the comparison decides.
struct ShelfCase {
    const char* name;
    int32_t apples;   // SHELF_1, whose generator comes first in the registry
    int32_t bananas;  // SHELF_2
    const char* stockedFirst;
};

class ServantChoosesAShelf : public ServantTest, public ::testing::WithParamInterface<ShelfCase> {};

TEST_P(ServantChoosesAShelf, TheShelfWithTheLowestStockIsStockedFirst) {
    const ShelfCase& c = GetParam();
    SetShelfStockInSave(MarketIdentity::SHELF_1, c.apples);
    SetShelfStockInSave(MarketIdentity::SHELF_2, c.bananas);
    Start();
    Shelf& apples = ShelfOf("Shelf_SHELF_1");
    Shelf& bananas = ShelfOf("Shelf_SHELF_2");
    // Ends at the first delivery, when one stock no longer matches its starting value.
    ASSERT_TRUE(StepUntil([&] { return apples.CurrentStock() != c.apples || bananas.CurrentStock() != c.bananas; }, 60));
    // If the apples are unchanged, the bananas must have moved. Starting from 3 and 1, bananas
    // change while apples are still 3, which gives Shelf_SHELF_2.
    EXPECT_EQ(apples.CurrentStock() != c.apples ? apples.Name() : bananas.Name(), c.stockedFirst);
}

// The third case is the tie: with 2 and 2 the registry's order decides. The names become part of
// the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Stocks, ServantChoosesAShelf,
                         ::testing::Values(ShelfCase{"FewerBananas", 3, 1, "Shelf_SHELF_2"},
                                           ShelfCase{"FewerApples", 1, 3, "Shelf_SHELF_1"},
                                           ShelfCase{"EqualStockInTheRegistrysOrder", 2, 2, "Shelf_SHELF_1"}),
                         [](const ::testing::TestParamInfo<ShelfCase>& info) { return info.param.name; });

}  // namespace
}  // namespace game
