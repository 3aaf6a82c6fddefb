// Generators on the "Floor" fixture scene: apple trees of capacity 3 that make a unit every 2 seconds (A_1 not
// breakable with a chance of 100, A_2 breakable at 0, A_3 breakable at 150), a breakable banana tree at 10
// percent, and a pie oven of capacity 4 (5 after one upgrade) with an apple tray and a banana tray. Frames of a
// quarter second keep the production timer exact.
#include "game/MarketFloorTestSetup.h"

#include "game/GameManager/GameManager.h"
#include "game/Generators/Generator.h"
#include "game/Generators/GeneratorRepairable.h"
#include "game/GameState/MarketStateGeneratorViewModel.h"
#include "game/Products/ProductViewPool.h"
#include "game/Warnings/MarketWarningController.h"

#include "engine/assets/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace game {
namespace {

// A quarter is a power of two, so adding it up in a float leaves no rounding error: eight frames
// give exactly 2 seconds.
constexpr float kQuarter = 0.25f;

class GeneratorTest : public MarketFloorTestSetup {
protected:
    // Relies on the scene naming its objects after the identity, as in Generator_GENERATOR_A_1.
    Generator* GeneratorOf(MarketIdentity identity) { return Get<Generator>("Generator_" + EnumToString(identity)); }
    // Units come from the shared pool, as they do in the game, and a pooled unit may still carry
    // the data of its last use. The product is therefore set on each unit taken.
    static ProductView* Unit(const std::string& kind) {
        ProductView* unit = ProductViewPool::Pool().GetResource();
        unit->SetProductData(engine::Resources::Load<ProductData>(kind));
        return unit;
    }
    // Does not look at the capacity, so callers keep the number of units within what the tray
    // holds.
    static void Fill(GeneratorRequirement& tray, const std::string& kind, int units) {
        for (int i = 0; i < units; ++i) tray.AddProduct(Unit(kind));
    }
    void Quarters(int frames) { H().Step(frames, kQuarter); }
};

TEST_F(GeneratorTest, AGeneratorWithoutTraysMakesAUnitPerProductionTimeUntilItsOutputIsFull) {
    UnlockInSave(MarketIdentity::GENERATOR_A_1);
    // Loaded without the Start helper, so the start frame is the first of the eight quarters
    // stepped below and already counts time.
    H().LoadScene("Floor");
    Generator* tree = GeneratorOf(MarketIdentity::GENERATOR_A_1);
    Quarters(8);  // the start frame and seven more: 2 seconds counted, none made yet
    EXPECT_EQ(tree->CurrentStock(), 0);
    EXPECT_TRUE(tree->IsGenerating());
    Quarters(1);  // begins with 2 seconds counted: a unit, and no time added
    EXPECT_EQ(tree->CurrentStock(), 1);
    EXPECT_EQ(tree->CurrentGenerationSeconds(), 0.0f);
    // A full cycle takes nine frames: eight add 0.25 seconds each to reach 2, and the ninth makes
    // the unit and leaves the timer at 0. Three units therefore take 27 frames.
    Quarters(9);
    EXPECT_EQ(tree->CurrentStock(), 2);
    Quarters(9);
    EXPECT_EQ(tree->CurrentStock(), 3);
    EXPECT_TRUE(tree->StockIsFull());
    EXPECT_FALSE(tree->IsGenerating());
    // Long enough for two more cycles, so a generator that ignored its full output would show it
    // here.
    Quarters(20);
    EXPECT_EQ(tree->CurrentStock(), 3);

    // The stock is checked first so that an empty output ends in the ASSERT below and not in a
    // refused pick.
    const ProductView* last = tree->CurrentStock() ? tree->PickProduct() : nullptr;
    ASSERT_TRUE(last);
    EXPECT_EQ(last->transform()->Parent(), tree->slots[2]->transform()) << "the unit made last is taken first";
    EXPECT_TRUE(tree->IsGenerating()) << "room was made";
    EXPECT_EQ(tree->CurrentGenerationSeconds(), 0.0f);
    // The pick restarted the timer from 0, so the replacement again takes the full nine frames.
    Quarters(8);
    EXPECT_EQ(tree->CurrentStock(), 2);
    Quarters(1);
    EXPECT_EQ(tree->CurrentStock(), 3);
}

TEST_F(GeneratorTest, TraysFeedOneUnitEachAndAnEmptyTrayStopsProductionUntilItIsFedAgain) {
    UnlockInSave(MarketIdentity::GENERATOR_C_1);
    Start("Floor");
    Generator* oven = GeneratorOf(MarketIdentity::GENERATOR_C_1);
    GeneratorRequirement& apples = *oven->Requirements.at(0);
    GeneratorRequirement& bananas = *oven->Requirements.at(1);
    EXPECT_EQ(apples.ProductData()->Name, "Apple");
    EXPECT_EQ(bananas.ProductData()->Name, "Banana");
    EXPECT_EQ(apples.Generator(), oven);
    EXPECT_EQ(apples.stockText->text, "0/4");
    EXPECT_FALSE(oven->IsGenerating()) << "its trays are empty";

    Fill(apples, "Apple", 3);
    // One stocked tray is not enough; production starts once the last empty tray receives a unit,
    // without waiting for a frame.
    EXPECT_FALSE(oven->IsGenerating());
    Fill(bananas, "Banana", 1);
    EXPECT_TRUE(oven->IsGenerating());
    EXPECT_EQ(apples.stockText->text, "3/4");

    // Two frames have counted 0.5 of the oven's 1 second, yet the image shows 0.25. It shows the
    // timer as it stood before the latest frame added its time.
    Quarters(2);
    EXPECT_EQ(apples.generationPercentageImage->fillAmount, 0.25f) << "the fill follows the timer";
    // Five frames in all: four count the second and the fifth makes the pie. That uses one unit
    // from each tray, so the apples go from 3 to 2 and the single banana is gone, which stops the
    // oven.
    Quarters(3);  // 1 second counted
    EXPECT_EQ(oven->CurrentStock(), 1);
    EXPECT_EQ(apples.StockCount(), 2);
    EXPECT_EQ(bananas.StockCount(), 0);
    EXPECT_EQ(bananas.stockText->text, "0/4");
    EXPECT_FALSE(oven->IsGenerating());
    EXPECT_EQ(apples.generationPercentageImage->fillAmount, 0.0f);
    // The unit handed out still carries the Banana data given to it by Unit, so it is the one the
    // tray used up and not a new one.
    EXPECT_EQ(ProductViewPool::Pool().GetResource()->ProductData->Name, "Banana") << "the fed unit went back to the pool";

    Fill(bananas, "Banana", 1);
    EXPECT_TRUE(oven->IsGenerating());
}

TEST_F(GeneratorTest, AnUpgradeRaisesTheCapacityOfTheOutputAndOfTheTrays) {
    UnlockInSave(MarketIdentity::GENERATOR_C_1);
    Start("Floor");
    Generator* oven = GeneratorOf(MarketIdentity::GENERATOR_C_1);
    GeneratorRequirement& apples = *oven->Requirements.at(0);
    GeneratorRequirement& bananas = *oven->Requirements.at(1);
    Fill(apples, "Apple", 4);
    Fill(bananas, "Banana", 4);
    EXPECT_TRUE(apples.IsFull());
    // Five frames for each of four pies. The trays run empty just as the output reaches its
    // capacity of 4, so both reasons to stop hold at once.
    Quarters(5 * 4);
    EXPECT_EQ(oven->CurrentStock(), 4);
    EXPECT_TRUE(oven->StockIsFull());

    // The tier raises the capacity to 5 at once: the tray label changes and the output is no
    // longer full before a frame has run. Production still waits for the trays, which are empty
    // until they are fed below.
    oven->GeneratorViewModel()->UpgradeTier();
    EXPECT_EQ(apples.stockText->text, "0/5");
    EXPECT_FALSE(oven->StockIsFull());
    Fill(apples, "Apple", 1);
    Fill(bananas, "Banana", 1);
    EXPECT_TRUE(oven->IsGenerating());
    Quarters(5);
    EXPECT_EQ(oven->CurrentStock(), 5);
}

TEST_F(GeneratorTest, TheAnimatorsParameterFollowsProduction) {
    UnlockInSave(MarketIdentity::GENERATOR_A_1);
    Start("Floor");
    Generator* tree = GeneratorOf(MarketIdentity::GENERATOR_A_1);
    EXPECT_TRUE(tree->animator->GetBool("IsGenerating"));
    // The three units are done after 27 frames, so by frame 30 the output is full and production
    // has stopped.
    Quarters(30);
    EXPECT_FALSE(tree->IsGenerating());
    EXPECT_FALSE(tree->animator->GetBool("IsGenerating"));
}

TEST_F(GeneratorTest, ALockedGeneratorIsIdleUntilItIsUnlockedAndThenRegistersAndProduces) {
    MakeUnlockableInSave(MarketIdentity::GENERATOR_A_2);
    Start("Floor");
    Generator* tree = GeneratorOf(MarketIdentity::GENERATOR_A_2);
    EXPECT_FALSE(tree->IsGenerating());
    EXPECT_FALSE(tree->GetComponent<engine::BoxCollider2D>()->Enabled());
    EXPECT_TRUE(GameManager::Instance()->GetUnlockedGeneratorsForProduct(tree->ProductData.get()).empty());

    // The checks that follow run without a frame in between: paying the price starts production,
    // enables the collider and registers the generator during the call itself.
    tree->GeneratorViewModel()->PayToUnlock(10);
    EXPECT_TRUE(tree->IsGenerating());
    EXPECT_TRUE(tree->GetComponent<engine::BoxCollider2D>()->Enabled());
    EXPECT_EQ(GameManager::Instance()->GetUnlockedGeneratorsForProduct(tree->ProductData.get()),
              std::vector<Generator*>{tree});
}

TEST_F(GeneratorTest, EachDrawBreaksAGeneratorWhenItsChanceIsAtLeastTheNumberDrawn) {
    UnlockInSave(MarketIdentity::GENERATOR_A_1);
    UnlockInSave(MarketIdentity::GENERATOR_A_2);
    UnlockInSave(MarketIdentity::GENERATOR_A_3);
    UnlockInSave(MarketIdentity::GENERATOR_B_1);
    Start("Floor");
    struct Case {
        MarketIdentity identity;
        float chance;
    };
    // A chance c breaks on the draws 0 to c out of 0 to 99. So 0 breaks on one draw in 100, 10 on
    // eleven, and 150 on all of them, as does anything from 99 up.
    for (const Case c : {Case{MarketIdentity::GENERATOR_A_2, 0.0f}, Case{MarketIdentity::GENERATOR_B_1, 10.0f},
                         Case{MarketIdentity::GENERATOR_A_3, 150.0f}}) {
        Generator* generator = GeneratorOf(c.identity);
        ASSERT_EQ(generator->GeneratorViewModel()->BreakChancePercentage(), c.chance);
        // Both sequences start from the same seed, and TryBreak has to take exactly one number per
        // call for them to stay in step. No frame may run inside the loop, since production could
        // draw from the shared random source too.
        Generator::BreakRandom().Seed(7);
        Random draws(7);
        int breaks = 0;
        for (int i = 0; i < 1000; ++i) {
            const bool expected = c.chance >= static_cast<float>(draws.NextInclusive(0, 99));
            generator->TryBreak();
            ASSERT_EQ(generator->IsBroken(), expected) << EnumToString(c.identity) << " draw " << i;
            if (generator->IsBroken()) {
                ++breaks;
                // Puts the generator back in order so that the next IsBroken answers for the next
                // draw and not for this one.
                generator->Repair();
            }
        }
        if (c.chance == 0.0f) {
            EXPECT_GT(breaks, 0) << "a chance of 0 still breaks one time in a hundred";
        }
        if (c.chance >= 99.0f) {
            EXPECT_EQ(breaks, 1000);
        }
    }
    // Its chance of 100 would break it on any draw, so staying whole shows that the breakable
    // setting is checked as well as the number.
    Generator* unbreakable = GeneratorOf(MarketIdentity::GENERATOR_A_1);
    ASSERT_EQ(unbreakable->GeneratorViewModel()->BreakChancePercentage(), 100.0f);
    for (int i = 0; i < 100; ++i) unbreakable->TryBreak();
    EXPECT_FALSE(unbreakable->IsBroken());
}

TEST_F(GeneratorTest, ABrokenGeneratorWarnsAndWaitsUntilItIsRepairedAtItsRepairZone) {
    UnlockInSave(MarketIdentity::GENERATOR_A_3);
    Start("Floor");
    Generator* tree = GeneratorOf(MarketIdentity::GENERATOR_A_3);
    auto* zone = Get<GeneratorRepairable>("Generator_GENERATOR_A_3/RepairZone");
    EXPECT_FALSE(zone->CanInteract());

    // The chance of 150 is above the highest draw of 99, so the break is certain and this test
    // needs no seed.
    Quarters(8);  // a unit is made in the next frame, and it always breaks the tree
    Quarters(1);
    EXPECT_EQ(tree->CurrentStock(), 1);
    EXPECT_TRUE(tree->IsBroken());
    EXPECT_FALSE(tree->IsGenerating());
    EXPECT_TRUE(tree->brokenVisuals->ActiveSelf());
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Info, "Generator Generator_GENERATOR_A_3 broken"));
    EXPECT_EQ(MarketWarningController::Instance()->WarningCount(), 1u);
    EXPECT_TRUE(MarketWarningController::Instance()->WarningFor(tree));
    EXPECT_TRUE(zone->CanInteract());
    // More than two production cycles, so a generator that kept working while broken would have
    // added stock.
    Quarters(20);
    EXPECT_EQ(tree->CurrentStock(), 1) << "a broken generator makes nothing";
    EXPECT_TRUE(tree->CanInteract()) << "its finished units can still be taken";

    // Repairing through the zone restarts production from 0, clears the warning and closes the
    // zone again, all within the call.
    zone->Repair();
    EXPECT_FALSE(tree->IsBroken());
    EXPECT_TRUE(tree->IsGenerating());
    EXPECT_EQ(tree->CurrentGenerationSeconds(), 0.0f);
    EXPECT_FALSE(tree->brokenVisuals->ActiveSelf());
    EXPECT_TRUE(tree->repairAnimation->IsPlaying());
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Info, "Generator Generator_GENERATOR_A_3 repaired"));
    EXPECT_EQ(MarketWarningController::Instance()->WarningCount(), 0u);
    EXPECT_FALSE(zone->CanInteract());
}

TEST_F(GeneratorTest, TakingAUnitDuringTheTutorialHidesTheGeneratorsArrow) {
    UnlockInSave(MarketIdentity::GENERATOR_A_1);
    Start("Floor");
    Generator* tree = GeneratorOf(MarketIdentity::GENERATOR_A_1);
    // Three units at nine frames each. Both picks below need one, since taking from an empty
    // output is refused.
    Quarters(27);
    ASSERT_EQ(tree->CurrentStock(), 3);
    ASSERT_TRUE(GameStateViewModel::FTUEInProgress());
    tree->arrowIndicator->SetActive(true);
    tree->PickProduct();
    EXPECT_FALSE(tree->arrowIndicator->ActiveSelf());

    // The first pick has hidden the arrow, so it is shown again by hand. With the tutorial over,
    // the second pick leaves it alone.
    GameStateViewModel::FinishFTUE();
    tree->arrowIndicator->SetActive(true);
    tree->PickProduct();
    EXPECT_TRUE(tree->arrowIndicator->ActiveSelf());
}

TEST_F(GeneratorTest, TakingFromAnEmptyOutputIsRefusedAndNothingChanges) {
    Start("Floor");
    Generator* tree = GeneratorOf(MarketIdentity::GENERATOR_A_1);
    // Nothing was unlocked in the save, so the output is empty. The call returns null and logs an
    // error under the generator's identity instead of throwing.
    EXPECT_EQ(tree->PickProduct(), nullptr);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "Generator GENERATOR_A_1 has no product to take"));
    EXPECT_FALSE(tree->IsGenerating()) << "a locked generator stays idle";
}

TEST_F(GeneratorTest, TraysPastTheProductsIngredientsAreLeftOut) {
    UnlockInSave(MarketIdentity::GENERATOR_A_1);
    Start("Faults");
    Generator* tree = GeneratorOf(MarketIdentity::GENERATOR_A_1);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error,
                               "Generator GENERATOR_A_1 has 2 trays for the 0 ingredients of Apple; the extra trays "
                               "are left out"));
    // Apple has no ingredients, so both trays are surplus. They are dropped from the list and
    // their objects are hidden, which leaves no empty tray to hold up production.
    EXPECT_TRUE(tree->Requirements.empty());
    EXPECT_FALSE(H().Find("Generator_GENERATOR_A_1/Visuals/Trays/Tray_1")->ActiveSelf());
    EXPECT_TRUE(tree->IsGenerating()) << "it works as a generator without trays";
}

// Its one tray of apples would make pies without bananas.
TEST_F(GeneratorTest, AMachineWithFewerTraysThanItsProductHasIngredientsIsSwitchedOff) {
    // Unlocked on purpose, so that being locked cannot be the reason why the oven is idle.
    UnlockInSave(MarketIdentity::GENERATOR_C_1);
    Start("Faults");
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error,
                               "Generator GENERATOR_C_1 has 1 trays for the 2 ingredients of Pie; it makes nothing"));
    EXPECT_FALSE(H().Find("Generator_GENERATOR_C_1")->ActiveSelf());
    const auto& listed = GameManager::Instance()->Generators();
    // The oven must also be missing from the manager's list, so that nothing is sent to a machine
    // that is switched off. Entries are tested for null before their identity is read.
    EXPECT_TRUE(std::none_of(listed.begin(), listed.end(), [](const auto& generator) {
        return generator.Get() && generator->Identity == MarketIdentity::GENERATOR_C_1;
    }));
}

}  // namespace
}  // namespace game
