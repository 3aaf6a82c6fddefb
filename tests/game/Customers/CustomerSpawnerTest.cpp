/*
 * Drives the customer spawner through a small checkout scene and counts who is standing in it. The
 * fixture loads the scene with chosen unlocks and apple stock, then the tests step simulated time
 * and read the spawner's count or the log. The timing tests depend on the waits between spawns
 * being random but bounded, so they check ranges and caps instead of exact moments. Shopping lists
 * and amounts are drawn many times and checked against their limits. The last test fixes the
 * process-wide random seed, so it has to clear it again.
 */
#include "game/Customers/CheckoutTestSetup.h"

#include "game/GameManager/GameManager.h"
#include "game/Utils/Extensions.h"
#include "game/Utils/Random.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

class CustomerSpawnerTest : public CheckoutTestSetup {};

TEST_F(CustomerSpawnerTest, NoUnlockedGeneratorSpawnsNobodyUntilTheFirstIsUnlocked) {
    LoadCheckout({.generatorUnlocked = false});
    H().StepSeconds(5.0);
    EXPECT_EQ(Spawner().CurrentCustomersCount(), 0);

    // Registering the generator is enough to start the spawning; the test does not call Enable.
    // The 2.1 seconds that follow are just over the longest wait of 2, so at least one customer
    // must have come.
    GameManager::Instance()->AddGenerator(Get<Generator>("Generator"));
    H().StepSeconds(2.1);
    EXPECT_GE(Spawner().CurrentCustomersCount(), 1);
}

// One unlocked product and minCustomers 1: a cap of 2 unpaid customers, 7 with the extra-customers buff.
TEST_F(CustomerSpawnerTest, ARunSpawnsUpToItsCapAfterWaitsOfHalfASecondToTwo) {
    // Without apples nobody can finish shopping, so customers stay unpaid and the count can only
    // climb to the cap.
    LoadCheckout({.generatorUnlocked = true, .appleStock = 0});
    H().StepSeconds(0.45);
    EXPECT_EQ(Spawner().CurrentCustomersCount(), 0);
    // 0.45 + 1.6 = 2.05 seconds in total: the first check falls before the shortest wait of 0.5,
    // this one after the longest of 2.
    H().StepSeconds(1.6);
    EXPECT_GE(Spawner().CurrentCustomersCount(), 1);
    H().StepSeconds(10.0);
    EXPECT_EQ(Spawner().CurrentCustomersCount(), 2);
}

// The scene's run started without the buff and stops at 2; a run started while it runs goes on to 7.
TEST_F(CustomerSpawnerTest, TheExtraCustomersBuffRaisesTheCapOfRunsStartedWhileItRuns) {
    LoadCheckout({.generatorUnlocked = true, .appleStock = 0});
    H().StepSeconds(10.0);
    EXPECT_EQ(Spawner().CurrentCustomersCount(), 2);
    GameStateViewModel::BuffsViewModel().ExtraCustomersBuff().Activate(std::chrono::minutes(3));
    // The cap is taken when the run starts, so Enable must come while the buff is active. Five
    // more customers at no more than 2 seconds each need 10 seconds, which the 12 below cover.
    Spawner().Enable();
    GameStateViewModel::BuffsViewModel().ExtraCustomersBuff().Deactivate();  // the run's cap stays
    H().StepSeconds(12.0);
    EXPECT_EQ(Spawner().CurrentCustomersCount(), 7);
}

TEST_F(CustomerSpawnerTest, ACheckoutStartsANewRun) {
    LoadCheckout({.generatorUnlocked = true, .appleStock = 8});
    StaffRegister();
    H().StepSeconds(25.0);
    EXPECT_TRUE(H().Log().Contains("Customer - checkout"));
    // Paid customers no longer count; new ones keep coming up to the cap.
    EXPECT_GE(Spawner().CurrentCustomersCount(), 1);
    EXPECT_LE(Spawner().CurrentCustomersCount(), 3);
}

// The size of the market, the room for goods, and the largest number of entries a list may then
// have. With 10 products, 5 slots limit it to 5 entries, while 40 slots still give no more than 9.
struct ListCase {
    int32_t products;
    int32_t slots;
    int32_t mostDifferent;
};

TEST_F(CustomerSpawnerTest, ShoppingListsStayWithinTheirBoundsAndTheStack) {
    LoadCheckout({});
    std::vector<std::shared_ptr<const ProductData>> catalogue;
    for (const char* name : {"Apple", "Banana", "Cherry"}) catalogue.push_back(engine::Resources::Load<ProductData>(name));
    const ListCase cases[] = {{1, 6, 1}, {1, 1, 1}, {2, 6, 2}, {3, 2, 2}, {3, 20, 3}, {4, 6, 3}, {10, 5, 5}, {10, 40, 9}};
    for (const auto& c : cases) {
        // Repeats of the three products stand in for larger markets: the list's bounds do not care.
        std::vector<std::shared_ptr<const ProductData>> products;
        // The index wraps round, so a market of 4 is Apple, Banana, Cherry, Apple. A list of nine
        // entries therefore names some product more than once.
        for (int32_t i = 0; i < c.products; ++i) products.push_back(catalogue[static_cast<size_t>(i) % 3]);
        std::set<size_t> sizes;
        for (int draw = 0; draw < 400; ++draw) {
            ShoppingList list = Spawner().DrawShoppingList(products, c.slots);
            ASSERT_GE(list.size(), 1u);
            ASSERT_LE(static_cast<int32_t>(list.size()), c.mostDifferent) << c.products << " products";
            int32_t sum = 0;
            for (const auto& [product, amount] : list) {
                ASSERT_GE(amount, 1);
                ASSERT_LE(amount, CustomerSpawner::MAX_PRODUCT_AMOUNT);
                sum += amount;
            }
            // The total is held by the slots or by the number of products, whichever is tighter: 1
            // product with 6 slots allows min(6, 3) = 3 units, 3 products with 20 slots min(20,
            // 11) = 11.
            ASSERT_LE(sum, std::min(c.slots, 4 * c.products - 1)) << c.products << " products, " << c.slots << " slots";
            sizes.insert(list.size());
        }
        // The set is sorted, so its last element is the longest list drawn. The limit must be
        // reached as well as respected, which 400 draws make practically certain.
        EXPECT_EQ(static_cast<int32_t>(*sizes.rbegin()), c.mostDifferent) << c.products << " products";
    }
}

TEST(CustomerSpawnerAmounts, EveryEntryKeepsAtLeastOneUnitWithinTheTotal) {
    // In these pairs the total is never below the number of entries, so one unit for each always
    // fits.
    const std::pair<int32_t, int32_t> cases[] = {{1, 2}, {2, 6}, {3, 3}, {3, 6}, {4, 4}, {5, 30}, {9, 12}};
    for (const auto& [entries, total] : cases) {
        for (int draw = 0; draw < 300; ++draw) {
            auto amounts = CustomerSpawner::GetRandomAmounts(entries, total);
            ASSERT_EQ(static_cast<int32_t>(amounts.size()), entries);
            for (int32_t amount : amounts) {
                ASSERT_GE(amount, 1) << entries << " entries, total " << total;
                ASSERT_LE(amount, 8);
            }
            ASSERT_LE(std::accumulate(amounts.begin(), amounts.end(), 0), total);
        }
    }
    // With as many units as entries nothing is left to distribute, so the result is fixed despite
    // the random draw.
    EXPECT_EQ(CustomerSpawner::GetRandomAmounts(3, 3), (std::vector<int32_t>{1, 1, 1}));
}

TEST_F(CustomerSpawnerTest, ASeededRunRepeatsItsSpawnsAndLists) {
    Extensions::KeyRandom();  // made once per process; made now, it takes no seeded stream of the runs below
    const auto customerLines = [&] {
        H().StepSeconds(6.0);
        std::vector<std::string> lines;
        for (const auto& line : H().Log().Lines(engine::LogLevel::Info))
            if (line.find("Customer") != std::string::npos) lines.push_back(line);
        // Clearing the log keeps the first run's lines out of the second run's result.
        H().Log().Clear();
        return lines;
    };
    Random::SetProcessSeed(1234);
    LoadCheckout({.generatorUnlocked = true, .appleStock = 0});
    auto first = customerLines();
    // The seed goes in before the scene loads, because the scene starts a spawning run of its own
    // that draws random waits.
    Random::SetProcessSeed(1234);
    H().LoadScene("Checkout");
    H().Step();
    engine::Log::SetEnabled(true);
    auto second = customerLines();
    Random::SetProcessSeed(std::nullopt);
    // Two empty lists would also compare equal, so the first run must have logged something.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace game
