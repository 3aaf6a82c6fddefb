// The scene registry on the "Floor" fixture scene: shelves SHELF_1 and SHELF_2 sell apples, SHELF_3 bananas;
// generators in scene order A_1, A_2 (apples), B_1 (bananas), C_1 (pies, with an apple and a banana tray of
// capacity 4) and A_3 (apples). Generators without trays keep the prefab's trays unused, at capacity 0.
#include "game/MarketFloorTestSetup.h"

#include "game/GameManager/GameManager.h"
#include "game/Products/ProductViewPool.h"

#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Compares registry entries with scene objects by address, so an expected list checks both which
// objects are listed and their order. The tests write the save first and call Start afterwards, so
// that the scene starts with the intended objects already unlocked.
class GameManagerTest : public MarketFloorTestSetup {
protected:
    GameManager& Registry() { return *GameManager::Instance(); }
    // The enum name is part of the object name: GENERATOR_A_1 is looked up as
    // "Generator_GENERATOR_A_1". Renaming either the enum value or the scene object breaks the
    // lookup.
    Generator* GeneratorOf(MarketIdentity identity) { return Get<Generator>("Generator_" + EnumToString(identity)); }
    Shelf* ShelfOf(MarketIdentity identity) { return Get<Shelf>("Shelf_" + EnumToString(identity)); }
    // Returns a bare pointer that keeps nothing alive. The comparisons rely on a later load of the
    // same name giving the same instance, because products are matched by address and not by name.
    static const ProductData* Kind(const std::string& name) { return engine::Resources::Load<ProductData>(name).get(); }
    // Puts units straight into a tray, without a chef or a running frame. Each unit comes from the
    // pool and gets its product before the tray receives it, so the tray is handed a unit whose
    // kind is already set.
    static void Fill(GeneratorRequirement& tray, const std::string& kind, int units) {
        for (int i = 0; i < units; ++i) {
            ProductView* unit = ProductViewPool::Pool().GetResource();
            unit->SetProductData(engine::Resources::Load<ProductData>(kind));
            tray.AddProduct(unit);
        }
    }
    template <class T>
    static std::vector<T*> Live(const std::vector<engine::Handle<T>>& handles) {
        // Keeps one entry per handle in the same order and filters nothing out, so a surplus or
        // stale entry makes the comparison fail instead of vanishing.
        std::vector<T*> live;
        for (const auto& handle : handles) live.push_back(handle.Get());
        return live;
    }
};

TEST_F(GameManagerTest, TheSceneStartListsEveryGeneratorAndTheUnlockedObjectsInSceneOrder) {
    // The identities are unlocked in an order that differs from the scene's. The lists expected
    // below therefore show that the order comes from the scene and not from the order of
    // unlocking.
    for (auto identity : {MarketIdentity::SHELF_3, MarketIdentity::SHELF_1, MarketIdentity::GENERATOR_A_3,
                          MarketIdentity::GENERATOR_B_1, MarketIdentity::GENERATOR_A_1})
        UnlockInSave(identity);
    Start("Floor");
    EXPECT_EQ(Live(Registry().Generators()),
              (std::vector<Generator*>{GeneratorOf(MarketIdentity::GENERATOR_A_1), GeneratorOf(MarketIdentity::GENERATOR_A_2),
                                       GeneratorOf(MarketIdentity::GENERATOR_B_1), GeneratorOf(MarketIdentity::GENERATOR_C_1),
                                       GeneratorOf(MarketIdentity::GENERATOR_A_3)}))
        << "locked ones too";
    // SHELF_2 stays locked and is left out, and SHELF_1 comes before SHELF_3 although it was
    // unlocked after it.
    EXPECT_EQ(Live(Registry().UnlockedShelves()),
              (std::vector<Shelf*>{ShelfOf(MarketIdentity::SHELF_1), ShelfOf(MarketIdentity::SHELF_3)}));
    EXPECT_EQ(Live(Registry().UnlockedGenerators()),
              (std::vector<Generator*>{GeneratorOf(MarketIdentity::GENERATOR_A_1), GeneratorOf(MarketIdentity::GENERATOR_B_1),
                                       GeneratorOf(MarketIdentity::GENERATOR_A_3)}));
    // The unlocked generators make apples, bananas and apples again. The second apple generator
    // adds no entry, and the order is that of first appearance.
    std::vector<const ProductData*> products;
    for (const auto& product : Registry().UnlockedProducts()) products.push_back(product.get());
    EXPECT_EQ(products, (std::vector<const ProductData*>{Kind("Apple"), Kind("Banana")})) << "each product once";
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
}

TEST_F(GameManagerTest, TheShelfForAProductIsTheFirstRegisteredOneAlsoAfterAnEarlierShelfUnlocks) {
    UnlockInSave(MarketIdentity::SHELF_2);
    // SHELF_1 stands before SHELF_2 in the scene but is still locked at the start, so scene order
    // and order of registration differ in this test.
    MakeUnlockableInSave(MarketIdentity::SHELF_1);
    Start("Floor");
    EXPECT_EQ(Registry().GetShelfForProduct(Kind("Apple")), ShelfOf(MarketIdentity::SHELF_2));
    // SHELF_3 sells bananas but is locked, so it does not count. For pies there is no shelf in the
    // scene at all. Both cases give null, which callers have to handle.
    EXPECT_EQ(Registry().GetShelfForProduct(Kind("Banana")), nullptr);
    EXPECT_EQ(Registry().GetShelfForProduct(Kind("Pie")), nullptr);

    // Paying 10 completes the unlock during play. The shelf is added behind SHELF_2; the list is
    // not sorted back into scene order.
    Market().ShelvesViewModels().At(MarketIdentity::SHELF_1)->PayToUnlock(10);
    EXPECT_EQ(Live(Registry().UnlockedShelves()),
              (std::vector<Shelf*>{ShelfOf(MarketIdentity::SHELF_2), ShelfOf(MarketIdentity::SHELF_1)}));
    // Both shelves sell apples now, and the one registered first still wins. An unlock during play
    // therefore does not redirect anyone who asks for the apple shelf.
    EXPECT_EQ(Registry().GetShelfForProduct(Kind("Apple")), ShelfOf(MarketIdentity::SHELF_2));
}

TEST_F(GameManagerTest, GeneratorsUnlockedDuringPlayAreAppendedAndTheirProductListedOnce) {
    UnlockInSave(MarketIdentity::GENERATOR_A_3);
    MakeUnlockableInSave(MarketIdentity::GENERATOR_A_1);
    MakeUnlockableInSave(MarketIdentity::GENERATOR_B_1);
    Start("Floor");
    // A product that no unlocked generator makes gives an empty list, not an error.
    EXPECT_EQ(Registry().GetUnlockedGeneratorsForProduct(Kind("Banana")), std::vector<Generator*>{});

    // B_1 is paid for before A_1, so the registry holds A_3, B_1, A_1. Filtering by product keeps
    // that order, which gives A_3 and then A_1 for apples.
    Market().GeneratorsViewModels().At(MarketIdentity::GENERATOR_B_1)->PayToUnlock(10);
    Market().GeneratorsViewModels().At(MarketIdentity::GENERATOR_A_1)->PayToUnlock(10);
    EXPECT_EQ(Registry().GetUnlockedGeneratorsForProduct(Kind("Apple")),
              (std::vector<Generator*>{GeneratorOf(MarketIdentity::GENERATOR_A_3), GeneratorOf(MarketIdentity::GENERATOR_A_1)}));
    // Pies add nothing because the oven C_1 is still locked. One match is enough for a generator
    // to be listed, so B_1 appears although it makes only one of the two products.
    EXPECT_EQ(Registry().GetUnlockedGeneratorsForProducts({Kind("Banana"), Kind("Pie")}),
              std::vector<Generator*>{GeneratorOf(MarketIdentity::GENERATOR_B_1)});
    // A_3 brought apples and B_1 bananas. A_1 makes apples too, so its unlock leaves the count at
    // 2.
    EXPECT_EQ(Registry().UnlockedProducts().size(), 2u);
    EXPECT_EQ(Registry().GetUnlockedGenerators([](const Generator& g) { return g.IsGenerating(); }).size(), 3u);
    // With a single candidate the random choice has one possible outcome, so the test needs no
    // seed. Without a candidate the result is null.
    EXPECT_EQ(Registry().GetRandomUnlockedGeneratorForProduct(Kind("Banana")), GeneratorOf(MarketIdentity::GENERATOR_B_1));
    EXPECT_EQ(Registry().GetRandomUnlockedGeneratorForProduct(Kind("Pie")), nullptr);
}

TEST_F(GameManagerTest, TraysAreThoseOfUnlockedGeneratorsAndTheEmptiestIsTheFirstLeastFilledOne) {
    UnlockInSave(MarketIdentity::GENERATOR_A_1);
    Start("Floor");
    EXPECT_TRUE(Registry().GetUnlockedRequirements().empty()) << "the oven is locked and A_1 lists no tray";
    EXPECT_EQ(Registry().GetRandomUnlockedRequirementForProduct(Kind("Apple")), nullptr);

    Market().GeneratorsViewModels().At(MarketIdentity::GENERATOR_C_1)->PayToUnlock(10);
    Generator* oven = GeneratorOf(MarketIdentity::GENERATOR_C_1);
    // The oven lists its trays in a fixed order, apples at index 0 and bananas at index 1. The
    // registry is expected to return them in the same order.
    GeneratorRequirement* apples = oven->Requirements.at(0).Get();
    GeneratorRequirement* bananas = oven->Requirements.at(1).Get();
    EXPECT_EQ(Registry().GetUnlockedRequirements(), (std::vector<GeneratorRequirement*>{apples, bananas}));
    EXPECT_EQ(Registry().GetRandomUnlockedRequirementForProduct(Kind("Banana")), bananas);
    EXPECT_EQ(Registry().GetGeneratorsForRequirements({bananas}), std::vector<Generator*>{})
        << "no unlocked generator makes bananas";

    // Reached by its path in the scene because its generator does not list it. It serves as the
    // tray without capacity in the comparisons below.
    GeneratorRequirement* unusedTray = H().Find("Generator_GENERATOR_A_2/Visuals/Trays/Tray_1")->GetComponent<GeneratorRequirement>();
    ASSERT_EQ(unusedTray->MaxStock(), 0);
    // Stock divided by capacity would be 0 / 0 here. The fixed value 1.0 ranks such a tray behind
    // one that still has room.
    EXPECT_EQ(unusedTray->Completeness(), 1.0f) << "a tray of capacity 0 counts as full";
    // No frame runs, so the oven makes nothing: 1 of 4 each, then 2 of 4 and 1 of 4.
    Fill(*apples, "Apple", 1);
    Fill(*bananas, "Banana", 1);
    // Both oven trays are at 1 / 4 = 0.25 and the unused tray is at 1.0. Of the two equal ones the
    // first in the list wins, and swapping them on the next line swaps the result.
    EXPECT_EQ(Registry().GetEmptiestRequirement({unusedTray, apples, bananas}), apples) << "ties keep the order given";
    EXPECT_EQ(Registry().GetEmptiestRequirement({bananas, apples}), bananas);
    Fill(*apples, "Apple", 1);
    // Apples are now at 2 / 4 = 0.5 and bananas still at 0.25, so bananas win although they come
    // last.
    EXPECT_EQ(Registry().GetEmptiestRequirement({apples, unusedTray, bananas}), bananas);
    // Full trays are not filtered out: if nothing else is offered, a full one is returned. A
    // result other than null therefore does not promise room for another unit.
    EXPECT_EQ(Registry().GetEmptiestRequirement({unusedTray}), unusedTray);

    // The log is compared as a whole list below, so lines from the scene start have to go first.
    Log().Clear();
    EXPECT_EQ(Registry().GetEmptiestRequirement({}), nullptr);
    EXPECT_EQ(Log().Lines(engine::LogLevel::Info), std::vector<std::string>{"No fillable requirements"});
}

TEST_F(GameManagerTest, GeneratorsWithStockOrProducingAreThoseThatAChefCanWaitFor) {
    UnlockInSave(MarketIdentity::GENERATOR_A_1);
    UnlockInSave(MarketIdentity::GENERATOR_C_1);
    Start("Floor");
    // A_1 needs no trays and so produces from the start, which is enough to be listed. A_2 and A_3
    // make apples too but are locked.
    EXPECT_EQ(Registry().GetGeneratorsWithStockOrGenerating(Kind("Apple")),
              std::vector<Generator*>{GeneratorOf(MarketIdentity::GENERATOR_A_1)});
    EXPECT_EQ(Registry().GetGeneratorsWithStockOrGenerating(Kind("Pie")), std::vector<Generator*>{})
        << "the oven waits for its trays and has nothing made";
}

TEST_F(GameManagerTest, ObjectsTheMarketLacksOrWithoutAProductSwitchThemselvesOffAndAreNeverListed) {
    // One good shelf is unlocked so that the list at the end has an entry to compare with; an
    // empty list could also mean that nothing was registered.
    UnlockInSave(MarketIdentity::SHELF_1);
    Start("Faults");
    for (const char* identity : {"SHELF_4", "GENERATOR_D_1"}) {
        EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, std::string("Unlockable object with identity ") + identity +
                                                                " not found in the current market"));
    }
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "Shelf SHELF_3 sells no product"));
    EXPECT_FALSE(H().Find("Shelf_SHELF_3")->ActiveSelf());
    EXPECT_FALSE(H().Find("Shelf_SHELF_4")->ActiveSelf());
    EXPECT_FALSE(H().Find("Generator_GENERATOR_D_1")->ActiveSelf());
    // A_1 is locked but listed, since this list covers locked generators too. D_1 is missing
    // because it switched itself off.
    EXPECT_EQ(Live(Registry().Generators()), std::vector<Generator*>{GeneratorOf(MarketIdentity::GENERATOR_A_1)});
    EXPECT_EQ(Live(Registry().UnlockedShelves()), std::vector<Shelf*>{ShelfOf(MarketIdentity::SHELF_1)});
}

TEST_F(GameManagerTest, TheFirstRegistryOfASceneServesAndALaterOneRemovesItself) {
    Start("Floor");
    GameManager* first = GameManager::Instance();
    engine::GameObject* second = engine::GameObject::Create("Second registry");
    second->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), first);
    // The surplus registry is looked for after a frame has run. Until then the test checks only
    // that Instance still returns the first one.
    H().Step();
    EXPECT_EQ(H().Find("Second registry"), nullptr);
}

TEST_F(GameManagerTest, TheSceneStartSwitchesTheLogOffOutsideDebugBuilds) {
    H().LoadScene("Floor");
    H().Step();
    // Compares with the build kind instead of a fixed value, so the test holds in debug and in
    // other builds.
    EXPECT_EQ(engine::Log::Enabled(), engine::Application::IsDebugBuild());
}

}  // namespace
}  // namespace game
