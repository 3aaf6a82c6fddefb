/*
 * Follows an unlock from the payments to the end of its fly-ins, first with scripted fly-ins and
 * then in a shipped market with the real interface. The last payment writes the whole result into
 * the save at once: the object, its drops, its badge and the objects it makes buyable. The screen
 * catches up later, as the gems land, then the tickets, then the badge, the next price markers and
 * the Unlocked event. Many tests therefore compare a record with its observable while a fly-in is
 * still running, when the two differ on purpose.
 */
#include "game/GameState/MarketStateUnlockableObjectViewModel.h"

#include "game/GameState/GameStateTestSetup.h"
#include "game/SaveGame/SaveDataSerializer.h"
#include "game/SaveGame/SavedGameOnQuit.h"
#include "game/UI/CurrenciesParticleController.h"
#include "game/UI/MarketUITestSetup.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

class MarketStateUnlockableObjectViewModelTest : public GameStateTestSetup {
protected:
    // Unlocked() is one event shared by all unlockable objects, so the subscription here hears an
    // unlock of whichever object a test pays for.
    MarketStateUnlockableObjectViewModelTest() {
        _unlockedEvents = MarketStateUnlockableObjectViewModel::Unlocked().Subscribe([this] { events.push_back("Unlocked"); });
    }

    // Looks the object up in one market. The market matters because identities repeat: SHELF_1
    // exists in both FruitOasis and Pizzeria.
    static MarketStateUnlockableObjectViewModel& Object(MarketIdentity identity,
                                                        MarketType market = MarketType::FruitOasis) {
        return *Market(market).UnlockableObjectsViewModels().At(identity);
    }
    // Records the raises of an object's flags and of the player's gems and tickets, in order.
    void Watch(MarketStateUnlockableObjectViewModel& object) {
        // The stored handlers outlive this call, so they take the name by value. They write to the
        // fixture's list through this.
        auto flag = [this](ObservableVariable<bool>& observable, std::string name) {
            _subscriptions.push_back(observable.ValueChanged.Subscribe(
                [this, name](bool, bool value) { events.push_back(name + (value ? " on" : " off")); }));
        };
        auto amount = [this](ObservableVariable<int32_t>& observable, std::string name) {
            _subscriptions.push_back(observable.ValueChanged.Subscribe(
                [this, name](int32_t, int32_t value) { events.push_back(name + " " + std::to_string(value)); }));
        };
        // The object's flags and the player's amounts go into the same list, so the test can check
        // the order between them and not just the values.
        flag(object.IsUnlockable(), "unlockable");
        flag(object.IsUnlocked(), "unlocked");
        amount(Player().CurrentAdTickets(), "tickets");
        amount(Player().CurrentGems(), "gems");
    }
    // Keeps the info lines about paying and unlocking and leaves out the rest, such as lines about
    // drops, so the list can be compared as a whole.
    std::vector<std::string> PaymentLines() {
        std::vector<std::string> lines;
        for (const auto& line : _log.Lines(engine::LogLevel::Info))
            if (line.starts_with("Paying") || line == "Unlocking!") lines.push_back(line);
        return lines;
    }

    // Records the fly-ins that are asked for and leaves them pending until a test completes or
    // fails them, so the state in the middle of an unlock can be inspected.
    ScriptedFlyIns _flyIns;
    // Declared before the subscription handles, so it is destroyed after them: the handlers write
    // into this list.
    std::vector<std::string> events;
    std::vector<engine::Subscription> _subscriptions;
    engine::Subscription _unlockedEvents;
};

TEST_F(MarketStateUnlockableObjectViewModelTest, PaymentsLowerWhatIsOwedUntilTheLastOneUnlocks) {
    auto& generator = Object(MarketIdentity::GENERATOR_A_1);  // 90, drops 5 gems and 1 ticket, unlocks SHELF_1
    auto& shelf = Object(MarketIdentity::SHELF_1);
    // Done before Watch(), so the "unlockable on" raise stays out of the events and the save it
    // queues is already written.
    generator.MakeUnlockable();
    TakeQueuedSave();
    Watch(generator);

    // Each part payment is saved on its own: 90 - 30 = 60 is left and would still be left after a
    // restart.
    generator.PayToUnlock(30);
    EXPECT_EQ(generator.UnlockMoneyLeft().Value(), 60);
    EXPECT_TRUE(TakeQueuedSave());
    generator.PayToUnlock(30);
    EXPECT_TRUE(TakeQueuedSave());
    generator.PayToUnlock(30);
    EXPECT_EQ(PaymentLines(), (std::vector<std::string>{"Paying to unlock 60 left", "Paying to unlock 30 left",
                                                        "Paying to unlock 0 left", "Unlocking!"}));
    // Marked unlocked and credited with its drops in one step, tickets first; the price marker hides before the
    // object shows. A save written now (the game closed during the fly-ins) holds the whole unlock: the object,
    // its drops, its upgrade badge and the shelf it makes buyable.
    EXPECT_EQ(events, (std::vector<std::string>{"tickets 1", "gems 5", "unlockable off", "unlocked on"}));
    // Writes the save in the state between the last payment and the first landing. The lines below
    // read the written document back instead of trusting the tree in memory.
    EXPECT_TRUE(TakeQueuedSave());
    auto stored = SaveDataSerializer::Read(*Stored());
    const MarketData& market = *stored->Markets->At(MarketType::FruitOasis);
    EXPECT_TRUE(market.GeneratorsData->At(MarketIdentity::GENERATOR_A_1)->IsUnlocked);
    EXPECT_TRUE(market.GeneratorsData->At(MarketIdentity::GENERATOR_A_1)->IsNotificationActive);
    EXPECT_TRUE(market.ShelvesData->At(MarketIdentity::SHELF_1)->IsUnlockable);
    EXPECT_EQ(stored->Player->CurrentGems, 5);
    EXPECT_EQ(stored->Player->CurrentAdTickets, 1);
    // Taken by reference to be read before and after the landing. The reference form of
    // dynamic_cast throws if the object is not a generator.
    auto& badge = dynamic_cast<MarketStateGeneratorViewModel&>(generator).IsNotificationActive();

    // The gem fly-in plays to its end before the ticket fly-in starts; the displays leave out what has not landed.
    EXPECT_EQ(_flyIns.calls, (std::vector<ScriptedFlyIns::Call>{{CurrencyType::Gem, 5}}));
    // Both amounts count as in flight from the start, although the ticket's fly-in has not begun.
    // Otherwise the ticket display would jump ahead of its fly-in.
    EXPECT_EQ(CurrenciesParticleController::AmountInFlight(CurrencyType::Gem), 5);
    EXPECT_EQ(CurrenciesParticleController::AmountInFlight(CurrencyType::Ticket), 1);
    _flyIns.CompleteNext();
    // The unlock is given a frame to go on after a fly-in completes; the ticket fly-in is checked
    // after that.
    Frame();
    EXPECT_EQ(_flyIns.calls, (std::vector<ScriptedFlyIns::Call>{{CurrencyType::Gem, 5}, {CurrencyType::Ticket, 1}}));
    EXPECT_EQ(CurrenciesParticleController::AmountInFlight(CurrencyType::Gem), 0);
    EXPECT_EQ(CurrenciesParticleController::AmountInFlight(CurrencyType::Ticket), 1);
    // The shelf's price marker and the badge show only when the drops have landed.
    EXPECT_FALSE(shelf.IsUnlockable().Value());
    EXPECT_FALSE(badge.Value());
    _flyIns.CompleteNext();
    Frame();

    // The end of the fly-ins shows the rest and changes nothing more.
    EXPECT_EQ(CurrenciesParticleController::AmountInFlight(CurrencyType::Ticket), 0);
    EXPECT_TRUE(shelf.IsUnlockable().Value());
    EXPECT_TRUE(badge.Value());
    // "Unlocked" is the one new entry, and it comes last: listeners hear of the unlock when the
    // drops have landed, not when the price is paid.
    EXPECT_EQ(events, (std::vector<std::string>{"tickets 1", "gems 5", "unlockable off", "unlocked on", "Unlocked"}));
    EXPECT_EQ(Player().CurrentGems().Value(), 5);
    // Nothing is left to save at the end, since the last payment already stored the full result.
    EXPECT_FALSE(TakeQueuedSave());
}

TEST_F(MarketStateUnlockableObjectViewModelTest, TheNextLaunchAfterTheGameEndedDuringTheFlyInsShowsTheBadge) {
    Object(MarketIdentity::GENERATOR_A_1).PayToUnlock(90);
    // Just the gem fly-in is pending; the ticket's waits for it. This is the moment at which the
    // run is cut off.
    ASSERT_EQ(_flyIns.Pending(), 1u);
    TakeQueuedSave();  // the pending save, written as the game ends

    // Loading the stored document and dropping the facade acts as a restart: the view models below
    // are new and know nothing but the save. Their badge and price marker show at once, without
    // waiting for a fly-in.
    LoadDocument(*Stored());
    GameStateViewModel::Reset();
    auto& generator = dynamic_cast<MarketStateGeneratorViewModel&>(Object(MarketIdentity::GENERATOR_A_1));
    EXPECT_TRUE(generator.IsUnlocked().Value());
    EXPECT_TRUE(generator.IsNotificationActive().Value());
    EXPECT_TRUE(Object(MarketIdentity::SHELF_1).IsUnlockable().Value());
    EXPECT_EQ(Player().CurrentGems().Value(), 5);
    EXPECT_EQ(Player().CurrentAdTickets().Value(), 1);

    // The old run's fly-ins end with it.
    _flyIns.CompleteNext();
    // The frame lets the interrupted unlock go on to its ticket fly-in, which the second
    // CompleteNext() then ends.
    Frame();
    _flyIns.CompleteNext();
    Frame();
}

TEST_F(MarketStateUnlockableObjectViewModelTest, WithoutDropsTheWholeUnlockRunsInTheLastPayment) {
    // With nothing to fly in there is nothing to wait for, so the checks follow the payment
    // directly, without a frame.
    auto& plum = Object(MarketIdentity::GENERATOR_A_3);  // 70, no drops, no chain, not upgradeable
    TakeQueuedSave();
    plum.PayToUnlock(70);
    EXPECT_TRUE(plum.IsUnlocked().Value());
    // Watch() was not called here, so the list holds the shared event and no flag changes.
    EXPECT_EQ(events, (std::vector<std::string>{"Unlocked"}));
    EXPECT_TRUE(_flyIns.calls.empty());
    EXPECT_FALSE(dynamic_cast<MarketStateGeneratorViewModel&>(plum).IsNotificationActive().Value());
    EXPECT_TRUE(TakeQueuedSave());
}

TEST_F(MarketStateUnlockableObjectViewModelTest, AnUnlockedObjectIsNotUnlockedAgain) {
    auto& plum = Object(MarketIdentity::GENERATOR_A_3);
    plum.PayToUnlock(70);
    TakeQueuedSave();
    events.clear();

    // Nothing is owed any more, so a payment of 0 reaches the point of unlocking a second time.
    // The unlock must refuse there: it logs an error, raises nothing and queues no save. Without
    // that refusal the drops of an object could be credited twice.
    plum.PayToUnlock(0);
    EXPECT_EQ(_log.Lines(engine::LogLevel::Error), (std::vector<std::string>{"Already unlocked"}));
    EXPECT_TRUE(plum.IsUnlocked().Value());
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(TakeQueuedSave());
}

TEST_F(MarketStateUnlockableObjectViewModelTest, AFailedFlyInEndsTheUnlockOnScreenButTheWholeUnlockIsKept) {
    auto& generator = Object(MarketIdentity::GENERATOR_A_1);
    generator.PayToUnlock(90);
    // Ends the pending gem fly-in with an error instead of a landing.
    _flyIns.FailNext("the scene is gone");
    Frame();

    EXPECT_TRUE(generator.IsUnlocked().Value());
    // Still one call: after the failure the ticket fly-in is not started.
    EXPECT_EQ(_flyIns.calls.size(), 1u);
    EXPECT_EQ(Player().CurrentGems().Value(), 5);
    EXPECT_EQ(Player().CurrentAdTickets().Value(), 1);
    // Both amounts must return to 0 even so, including the ticket that never took off. A remainder
    // would make the currency bar show too little from then on.
    EXPECT_EQ(CurrenciesParticleController::AmountInFlight(CurrencyType::Gem), 0);
    EXPECT_EQ(CurrenciesParticleController::AmountInFlight(CurrencyType::Ticket), 0);
    // The steps that follow the landing are skipped: no price marker and no Unlocked event. The
    // records checked below already hold them, so the next load shows what this run could not.
    EXPECT_FALSE(Object(MarketIdentity::SHELF_1).IsUnlockable().Value());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "the scene is gone"));
    const MarketData& saved = *Saved().Markets->At(MarketType::FruitOasis);
    EXPECT_TRUE(saved.GeneratorsData->At(MarketIdentity::GENERATOR_A_1)->IsNotificationActive);
    EXPECT_TRUE(saved.ShelvesData->At(MarketIdentity::SHELF_1)->IsUnlockable);
}

TEST_F(MarketStateUnlockableObjectViewModelTest, AnUnlockMakesObjectsUnlockableInItsOwnMarket) {
    // The test needs the oven's market to be a different one from the current market. If both were
    // Pizzeria, a lookup in the current market would pass as well.
    ASSERT_EQ(GameStateViewModel::CurrentMarket().Value()->MarketType(), MarketType::FruitOasis);
    auto& oven = Object(MarketIdentity::GENERATOR_B_1, MarketType::Pizzeria);  // unlocks SHELF_1
    oven.PayToUnlock(80);
    EXPECT_TRUE(Object(MarketIdentity::SHELF_1, MarketType::Pizzeria).IsUnlockable().Value());
    // The shelf with the same identity in the market being played must stay untouched.
    EXPECT_FALSE(Object(MarketIdentity::SHELF_1).IsUnlockable().Value());
}

TEST_F(MarketStateUnlockableObjectViewModelTest, TheNextMarketNodeUnlocksWithoutFlyIns) {
    auto& node = Object(MarketIdentity::NEXT_MARKET);
    EXPECT_EQ(node.UnlockMoneyLeft().Value(), 500);
    EXPECT_EQ(node.Configuration().UnlockPrice, 500);
    // Unlocking the node makes no other object buyable, so the whole unlock finishes within the
    // payment.
    EXPECT_TRUE(node.Configuration().Unlocks.empty());
    node.MakeUnlockable();
    node.PayToUnlock(500);
    EXPECT_TRUE(node.IsUnlocked().Value());
    EXPECT_TRUE(_flyIns.calls.empty());
    EXPECT_EQ(events, (std::vector<std::string>{"Unlocked"}));
}

TEST_F(MarketStateUnlockableObjectViewModelTest, TheArrowShowsOncePerObjectAndSave) {
    auto& shelf = Object(MarketIdentity::SHELF_2);
    TakeQueuedSave();
    shelf.ShowArrowIndicator();
    EXPECT_TRUE(shelf.ArrowIndicatorAlreadyShown());
    EXPECT_TRUE(TakeQueuedSave());
    // The second call finds the mark already set and changes nothing, hence no save.
    shelf.ShowArrowIndicator();
    EXPECT_FALSE(TakeQueuedSave());
}

TEST_F(MarketStateUnlockableObjectViewModelTest, RegisterMoneyAndShelfStockFollowTheirRecords) {
    auto& market = Market(MarketType::FruitOasis);
    auto& records = *Saved().Markets->At(MarketType::FruitOasis);
    auto& cashRegister = *market.CashRegisterViewModel();
    auto& shelf = *market.ShelvesViewModels().At(MarketIdentity::SHELF_1);
    // One change to a register or shelf, with two ways to read the result: from the view model and
    // from the save record. The readers are functions because they must look after the change has
    // run.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<int32_t()> observable;
        std::function<int32_t()> record;
        int32_t expected;
    };
    // The cases build on one another: 0 + 12 = 12 and 12 - 1 = 11 for the register, 0 + 2 = 2 and
    // 2 - 1 = 1 for the shelf. Their order matters.
    const Case cases[] = {
        {"money in", [&] { cashRegister.AddMoney(12); }, [&] { return cashRegister.CurrentMoney().Value(); },
         [&] { return records.CashRegisterData->CurrentMoney; }, 12},
        {"a bill out", [&] { cashRegister.RemoveMoney(1); }, [&] { return cashRegister.CurrentMoney().Value(); },
         [&] { return records.CashRegisterData->CurrentMoney; }, 11},
        {"stocked", [&] { shelf.AddStock(2); }, [&] { return shelf.CurrentStock().Value(); },
         [&] { return records.ShelvesData->At(MarketIdentity::SHELF_1)->CurrentStock; }, 2},
        {"taken", [&] { shelf.RemoveStock(1); }, [&] { return shelf.CurrentStock().Value(); },
         [&] { return records.ShelvesData->At(MarketIdentity::SHELF_1)->CurrentStock; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TakeQueuedSave();
        c.change();
        EXPECT_EQ(c.observable(), c.expected);
        EXPECT_EQ(c.record(), c.expected);
        EXPECT_TRUE(TakeQueuedSave());
    }
}

// An unlock in the shipped FruitOasis, with its real fly-ins and interface, every tutorial step done.
class UnlockInAMarketTest : public MarketUITestSetup {
protected:
    // The tutorial steps are marked done before the scene loads, so the market comes up without
    // them. One frame then runs before the markets screen is closed, leaving the HUD free for the
    // checks.
    void OpenFruitOasis() {
        FinishEveryStepInSave();
        h.LoadScene("FruitOasis");
        h.Step();
        CloseMarketsScreen(h);
    }
    // Made buyable and paid for at once.
    static MarketStateUnlockableObjectViewModel& Buy(MarketIdentity identity) {
        // Pays what is still owed instead of a fixed price, so the tests do not depend on the
        // shipped prices. When it returns the object is unlocked, but its fly-ins are still under
        // way.
        auto& object = *CurrentMarket().UnlockableObjectsViewModels().At(identity);
        object.MakeUnlockable();
        object.PayToUnlock(object.UnlockMoneyLeft().Value());
        return object;
    }
};

// The drops of an unlock in a shipped market, with its real fly-ins and currency bar: SHELF_2 drops 5 gems,
// the CASHIER 1 ticket. The game ends during the fly-in, or while the market is left for another.
struct DropCase {
    const char* name;
    MarketIdentity object;
    CurrencyType currency;
    // How much the unlock adds to the balance. The tests compare with the balance before the
    // purchase, so the starting amount does not matter.
    int32_t drop;
    bool travel;
};

class UnlockDropsInAMarketTest : public UnlockInAMarketTest, public ::testing::WithParamInterface<DropCase> {
protected:
    // The balance, the saved amount and the text on the bar are read by three separate helpers,
    // because during a fly-in the first two are ahead of the third. Each helper treats a currency
    // other than Gem as tickets.
    static int32_t Balance(CurrencyType currency) {
        auto& player = GameStateViewModel::GameStatePlayerViewModel();
        return (currency == CurrencyType::Gem ? player.CurrentGems() : player.CurrentAdTickets()).Value();
    }
    static int32_t Saved(const SaveData& save, CurrencyType currency) {
        return currency == CurrencyType::Gem ? save.Player->CurrentGems : save.Player->CurrentAdTickets;
    }
    std::string Shown(CurrencyType currency) const {
        return TextOf(currency == CurrencyType::Gem ? "MarketUI/HUD/CurrencyBar/GemsDisplay/GemsAmount"
                                                    : "MarketUI/HUD/CurrencyBar/TicketsDisplay/TicketsAmount");
    }
};

TEST_P(UnlockDropsInAMarketTest, TheDropsReachTheSaveWithTheUnlockAndTheBarWhenTheyLand) {
    const DropCase& c = GetParam();
    OpenFruitOasis();
    SavedGameOnQuit saved;
    // Read before the purchase, since the last payment credits the drops at once.
    const int32_t before = Balance(c.currency);

    Buy(c.object);
    // Half a second falls inside the fly-in: the bar must still show the old amount although the
    // save already has the new one.
    h.StepSeconds(0.5);
    EXPECT_EQ(Shown(c.currency), std::to_string(before)) << "still flying in";
    if (c.travel) h.LoadScene("FruitOasis");
    const auto onQuit = saved.AsTheGameEnds();
    const MarketData& market = *onQuit->Markets->At(MarketType::FruitOasis);
    // Assistants and shelves are kept in separate tables, so the lookup depends on the kind of
    // object the case buys.
    EXPECT_TRUE(c.object == MarketIdentity::CASHIER ? market.AssistantsData->At(c.object)->IsUnlocked
                                                    : market.ShelvesData->At(c.object)->IsUnlocked);
    EXPECT_EQ(Saved(*onQuit, c.currency), before + c.drop);

    // Two seconds in total let the drops land. The balance must still be before + drop: for 5
    // gems, crediting them again at the landing would give before + 10.
    h.StepSeconds(1.5);
    EXPECT_EQ(Balance(c.currency), before + c.drop);
    EXPECT_EQ(Shown(c.currency), std::to_string(before + c.drop));
    EXPECT_EQ(Saved(*saved.AsTheGameEnds(), c.currency), before + c.drop);
    // A fly-in cut short by the scene load must not leave an error in the log either.
    EXPECT_EQ(h.Log().Lines(engine::LogLevel::Error), std::vector<std::string>{});
}

// The name becomes part of the test's name, so it must be unique within the suite and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Drops, UnlockDropsInAMarketTest,
    ::testing::Values(DropCase{"GemsThenTheGameEnds", MarketIdentity::SHELF_2, CurrencyType::Gem, 5, false},
                      DropCase{"GemsThenTravelAndTheGameEnds", MarketIdentity::SHELF_2, CurrencyType::Gem, 5, true},
                      DropCase{"TicketThenTheGameEnds", MarketIdentity::CASHIER, CurrencyType::Ticket, 1, false},
                      DropCase{"TicketThenTravelAndTheGameEnds", MarketIdentity::CASHIER, CurrencyType::Ticket, 1,
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

// An upgradeable assistant of a shipped market bought with its real fly-in and menu bar: SERVANT_1 drops 10
// gems and makes GENERATOR_C_1 buyable, SERVANT_2 drops 2 tickets. The game ends during the fly-in.
struct BadgeCase {
    const char* name;
    MarketIdentity object;
    // The generator that the purchase makes buyable, or nullopt if there is none; the checks on
    // the next price marker are then skipped.
    std::optional<MarketIdentity> madeUnlockable;
};

class UnlockBadgeInAMarketTest : public UnlockInAMarketTest, public ::testing::WithParamInterface<BadgeCase> {
protected:
    static constexpr const char* UpgradesBadge = "MarketUI/MenuBar/UpgradesButton/Badge";
};

TEST_P(UnlockBadgeInAMarketTest, TheBadgeAndTheNextPriceMarkerReachTheSaveWithTheUnlockAndTheScreenAfterTheDrops) {
    const BadgeCase& c = GetParam();
    OpenFruitOasis();
    SavedGameOnQuit saved;

    // The object counts as unlocked as soon as Buy() returns, before a single frame. The rest of
    // the test is about what follows later.
    ASSERT_TRUE(Buy(c.object).IsUnlocked().Value());
    h.StepSeconds(0.5);
    EXPECT_FALSE(Visible(UpgradesBadge)) << "still flying in";
    // Taken in the middle of the fly-in, while the badge is still hidden: the save must be ahead
    // of the screen.
    const auto onQuit = saved.AsTheGameEnds();
    const MarketData& market = *onQuit->Markets->At(MarketType::FruitOasis);
    EXPECT_TRUE(market.AssistantsData->At(c.object)->IsNotificationActive);
    if (c.madeUnlockable) {
        EXPECT_TRUE(market.GeneratorsData->At(*c.madeUnlockable)->IsUnlockable);
        // The record above already says unlockable while the observable does not. The price marker
        // follows the observable, so it waits for the drops.
        EXPECT_FALSE(CurrentMarket().UnlockableObjectsViewModels().At(*c.madeUnlockable)->IsUnlockable().Value());
    }

    // With the half second before, 2.5 seconds have passed, enough for the drops to land and the
    // held-back badge to show.
    h.StepSeconds(2.0);
    EXPECT_TRUE(Visible(UpgradesBadge));
    // One assistant was bought, so the count is 1.
    EXPECT_EQ(TextOf(std::string(UpgradesBadge) + "/Count"), "1");
    if (c.madeUnlockable) {
        EXPECT_TRUE(CurrentMarket().UnlockableObjectsViewModels().At(*c.madeUnlockable)->IsUnlockable().Value());
    }
    EXPECT_EQ(h.Log().Lines(engine::LogLevel::Error), std::vector<std::string>{});
}

// The two cases differ in the currency dropped and in whether another object becomes buyable, so
// the badge is checked with and without a next price marker.
INSTANTIATE_TEST_SUITE_P(
    Assistants, UnlockBadgeInAMarketTest,
    ::testing::Values(BadgeCase{"GemsAndANextObject", MarketIdentity::SERVANT_1, MarketIdentity::GENERATOR_C_1},
                      BadgeCase{"Tickets", MarketIdentity::SERVANT_2, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
