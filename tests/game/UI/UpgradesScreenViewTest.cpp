// The upgrades screen in the shipped market scenes, played from the debug saves: the rows it builds at its
// first show, what each row reads, buying tiers on them, and what opening the screen does to the badges and
// the tutorial.
#include "game/UI/UpgradesScreenView.h"

#include "game/Content/ShippedContent.h"
#include "game/FTUE/FTUEManager.h"
#include "game/GameState/MarketStateViewModel.h"
#include "game/Player/PlayerController.h"
#include "game/SaveGame/SaveGameService.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/render/Fonts.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game::content {
namespace {

// Plays shipped market scenes from debug saves and works the upgrades screen as a player would,
// comparing texts, sprites, money, tiers and logged lines. Play() loads a save, applies the test's
// changes and only then loads the scene; the first Show() builds the rows, so Row(), RowNames()
// and the buying helper have something to work on only after it. The player, the markets and the
// save are reached through static accessors, so a change made there is seen by the screen as well.
// The later tests take objects out of the scene to see which rows drop out, and the last one
// measures every text against its box.
constexpr const char* ReadyToUpgrade = "1.1-Market1UnlockedFull - ReadyToUpgrade";
// The rows of FruitOasis in that save, in build order.
const std::vector<std::string> FruitOasisRows{"Player",       "Stocker Pip",   "Stocker Momo",
                                              "Apple Tree",   "Apple Tree 2",  "Banana Tree",
                                              "Banana Tree 2", "Orange Tree",  "Strawberry Bush"};

class UpgradesScreenViewTest : public ShippedContent {
protected:
    // The scene goes before the game state it is bound to.
    void TearDown() override {
        _harness.reset();
        ShippedContent::TearDown();
    }

    // The save played in the market, with its records and the scene's data changed as given before the scene
    // loads.
    void Play(const std::string& save, MarketType market, const std::function<void(SaveData&)>& edit = {},
              const std::function<void(engine::Json&)>& editScene = {}) {
        // Replaces the harness of an earlier call, destroying it first, so a test can play several
        // cases one after the other, each with a new engine.
        _harness.emplace();
        PlayTestSaveIn(save, market);
        // The records change before the scene is loaded, so the scene's objects are set up from
        // the changed values.
        if (edit) edit(*SaveGameService::SaveData());
        if (editScene) {
            // Stands in for the usual loading: the scene's JSON is read into a local value,
            // changed there and then built. The function is captured by copy because the engine
            // keeps the loader after the reference passed to Play() is gone.
            H().Engine().SetSceneLoader([editScene](engine::Engine&, const std::string& name) {
                const std::string path = "scenes/" + name + ".json";
                engine::Json scene = engine::Resources::LoadJson(path);
                editScene(scene);
                engine::SceneBuilder::Build(scene, path);
            });
        }
        H().LoadScene(ConfigurationService::MarketConfigurations().At(market)->Scene);
        H().Step(2);
        engine::Log::SetEnabled(true);  // the registry switches it off outside debug builds
    }
    static MarketData& SavedMarket(SaveData& save, MarketType market) { return *save.Markets->At(market); }

    UpgradesScreenView& Screen() { return *H().Find("UpgradesScreen")->GetComponent<UpgradesScreenView>(); }
    bool Open() { return Screen().gameObject()->ActiveSelf(); }
    // Opens the screen and waits past its show tween.
    void Show() {
        Screen().Show();
        H().StepSeconds(0.3);
    }
    void Hide() {
        Screen().Hide();
        H().StepSeconds(0.3);
    }

    // Compares the full name, so "Apple Tree" does not match "Apple Tree 2". Rows whose object is
    // inactive are found too, which the test of the locked generator relies on. An unknown name
    // throws, and the test fails with that name in its message.
    UpgradeScreenViewRow& Row(const std::string& name) {
        for (const auto& row : Screen().Rows())
            if (row->ViewModel()->Name() == name) return *row;
        throw std::runtime_error("no row " + name);
    }
    // Turns the visible stat lines into text such as "Stacking level +0 > +1". Inactive children
    // and children that are not stat lines are skipped, so lines kept hidden for reuse do not
    // count.
    static std::vector<std::string> StatLines(UpgradeScreenViewRow& row) {
        std::vector<std::string> lines;
        for (engine::Transform* child : row.statsContainer->Children()) {
            auto* line = child->gameObject()->GetComponent<UpgradeStatsRowView>();
            if (!child->gameObject()->ActiveSelf() || !line) continue;
            lines.push_back(line->txtDescription->text + " " + line->txtCurrentValue->text + " > " + line->txtNewValue->text);
        }
        return lines;
    }
    // The sprites of the target slots whose frames show, in slot order.
    static std::vector<std::shared_ptr<const engine::Sprite>> ShownTargets(UpgradeScreenViewRow& row) {
        std::vector<std::shared_ptr<const engine::Sprite>> shown;
        // Each slot image sits inside a frame object, and it is the frame that is switched on or
        // off. The state is therefore read from the slot's parent and the sprite from the slot
        // itself.
        for (const auto& slot : row.targetSlots)
            if (slot->transform()->Parent()->gameObject()->ActiveSelf()) shown.push_back(slot->sprite);
        return shown;
    }

    static GameStatePlayerViewModel& Player() { return GameStateViewModel::GameStatePlayerViewModel(); }
    static int32_t Money() { return Player().CurrentMoney().Value(); }
    static MarketStateViewModel& Market() { return *GameStateViewModel::CurrentMarket().Value(); }
    static MarketStateGeneratorViewModel& Generator(MarketIdentity identity) {
        return *Market().GeneratorsViewModels().At(identity);
    }
    // The whole list is returned, so a test that compares it with an empty one fails on any error
    // logged since the harness was made, not just on the screen's own.
    std::vector<std::string> Errors() { return H().Log().Lines(engine::LogLevel::Error); }
    std::vector<std::string> Warnings() { return H().Log().Lines(engine::LogLevel::Warning); }
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (const auto& row : Screen().Rows()) names.push_back(row->ViewModel()->Name());
        return names;
    }
    // Every row buys its next tier with the money it costs.
    void BuyATierOnEveryRow() {
        // Needs every row to be below its highest tier, and stops with a failure at the first one
        // that is not. It can be used after any Show(), whatever money the player has.
        for (const auto& row : Screen().Rows()) {
            IUpgradeableViewModel& viewModel = *row->ViewModel();
            SCOPED_TRACE(viewModel.Name());
            ASSERT_FALSE(viewModel.IsMaxTier());
            const int32_t tier = viewModel.CurrentTier().Value();
            // Read before the purchase, because the cost belongs to the current tier and changes
            // with it.
            const int32_t cost = viewModel.CostToUpgrade();
            Player().AddCurrentMoney(cost);
            // Taken after the cost was added, so the expected balance is simply this amount less
            // the cost.
            const int32_t money = Money();
            row->btnUpgrade->onClick.Invoke();
            EXPECT_EQ(viewModel.CurrentTier().Value(), tier + 1);
            EXPECT_EQ(Money(), money - cost);
            // Tiers count from 0 and the label from 1. A row bought from tier 0 to tier 1 reads
            // "Lv. 2", which is the old tier plus 2, and the highest tier reads "Max" instead of a
            // number.
            EXPECT_EQ(row->txtCurrentTier->text, viewModel.IsMaxTier() ? "Max" : "Lv. " + std::to_string(tier + 2));
        }
    }

    // Holds a harness only once Play() has run; calling it earlier would dereference an empty
    // optional.
    harness::Harness& H() { return *_harness; }

private:
    std::optional<harness::Harness> _harness;
};

TEST_F(UpgradesScreenViewTest, TheFirstShowBuildsThePlayerThenTheUpgradeableAssistantsThenTheUpgradeableGenerators) {
    Play(ReadyToUpgrade, MarketType::FruitOasis);
    // Loading the scene builds no rows; the list fills at the first show.
    EXPECT_TRUE(Screen().Rows().empty());
    Show();
    ASSERT_TRUE(Open());

    const std::vector<std::string> names = RowNames();
    // The cashier is not upgradeable.
    EXPECT_EQ(names, FruitOasisRows);
    // The row's class follows the kind of thing it upgrades: player, assistant or generator. The
    // casts give null if a row was built from another kind's template.
    EXPECT_NE(dynamic_cast<PlayerUpgradeScreenViewRow*>(&Row("Player")), nullptr);
    EXPECT_NE(dynamic_cast<AssistantUpgradeScreenViewRow*>(&Row("Stocker Pip")), nullptr);
    EXPECT_NE(dynamic_cast<GeneratorUpgradeScreenViewRow*>(&Row("Orange Tree")), nullptr);
    for (const auto& row : Screen().Rows()) {
        EXPECT_TRUE(row->gameObject()->ActiveSelf()) << row->txtName->text;
        EXPECT_EQ(row->transform()->Parent(), Screen().container->transform());
        EXPECT_EQ(row->txtName->text, row->ViewModel()->Name());
    }
    EXPECT_EQ(Row("Player").icon->sprite, PlayerController::Instance()->Icon);
    EXPECT_TRUE(ShownTargets(Row("Player")).empty());
    EXPECT_EQ(Row("Apple Tree").icon->sprite, engine::Sprite::Load("floor/generator_fruit_tree"));
    // Sprites are compared as shared pointers, so equality means the very same object. The check
    // relies on Sprite::Load returning one object for repeated loads of a name.
    EXPECT_EQ(ShownTargets(Row("Apple Tree")), std::vector{engine::Sprite::Load("products/apple")});

    // Later shows keep the rows.
    Hide();
    Show();
    // If the second show built its rows again, the list would grow from 9 to 18.
    EXPECT_EQ(Screen().Rows().size(), names.size());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(UpgradesScreenViewTest, ARowReadsItsLevelFromOneItsNextCostAndTheStatsOfItsNextTier) {
    Play(ReadyToUpgrade, MarketType::FruitOasis);
    Show();
    struct Case {
        const char* name;
        const char* level;
        const char* cost;
        std::vector<std::string> stats;
    };
    // The level is the tier plus one, so "Lv. 3" stands for tier 2. The stats do not rise in even
    // steps: the Banana Tree goes from +20% to +35% and the player from +2 to +4, so a row that
    // worked its next value out from the level would fail here.
    const Case cases[] = {
        {"Apple Tree", "Lv. 1", "15",
         {"Stacking level +0 > +1", "Generation speed +0% > +10%", "Breaking resistance +0% > +20%"}},
        {"Banana Tree", "Lv. 3", "80",
         {"Stacking level +2 > +3", "Generation speed +20% > +35%", "Breaking resistance +40% > +60%"}},
        {"Stocker Momo", "Lv. 2", "500",
         {"Stacking level +1 > +2", "Movement speed +15% > +30%", "Sleep resistance +30% > +60%"}},
        {"Player", "Lv. 3", "400", {"Stacking level +2 > +4"}},
    };
    // Four rows are read after a single show, which also checks that a row does not pick up the
    // texts of another one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpgradeScreenViewRow& row = Row(c.name);
        EXPECT_EQ(row.txtCurrentTier->text, c.level);
        EXPECT_EQ(row.txtNextTierCost->text, c.cost);
        EXPECT_EQ(StatLines(row), c.stats);
        EXPECT_TRUE(row.btnUpgrade->interactable);
        EXPECT_TRUE(row.statsContainer->gameObject()->ActiveSelf());
        EXPECT_FALSE(row.maxedOutObject->ActiveSelf());
    }
}

TEST_F(UpgradesScreenViewTest, BuyingTheLastTierReadsMaxTwiceAndHidesTheStatsAndAClickThereDoesNothing) {
    Play(ReadyToUpgrade, MarketType::FruitOasis);
    Show();
    // In this save the player is at tier 2, one below the highest, and the last tier costs 400.
    // The reference stays good across the later Hide() and Show(), since the rows are kept.
    UpgradeScreenViewRow& player = Row("Player");
    const int32_t money = Money();
    player.btnUpgrade->onClick.Invoke();

    EXPECT_EQ(Money(), money - 400);
    // Tier 3 is the last one, so the label reads "Max" where counting on would have given "Lv. 4".
    EXPECT_EQ(Player().CurrentTier().Value(), 3);
    EXPECT_EQ(player.txtCurrentTier->text, "Max");
    EXPECT_EQ(player.txtNextTierCost->text, "Max");
    EXPECT_FALSE(player.btnUpgrade->interactable);
    EXPECT_FALSE(player.statsContainer->gameObject()->ActiveSelf());
    EXPECT_TRUE(player.maxedOutObject->ActiveSelf());

    // A click that reaches the handler all the same buys nothing and reads no cost past the table.
    player.OnUpgradeClicked();
    // The same balance as after the first purchase: the 400 have been taken once, not twice.
    EXPECT_EQ(Money(), money - 400);
    EXPECT_EQ(Player().CurrentTier().Value(), 3);
    // The next show keeps it so.
    Hide();
    Show();
    EXPECT_EQ(player.txtCurrentTier->text, "Max");
    EXPECT_FALSE(player.statsContainer->gameObject()->ActiveSelf());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(UpgradesScreenViewTest, ATierBoughtPaysAndRefreshesOnlyItsOwnRowUntilTheNextShow) {
    Play(ReadyToUpgrade, MarketType::FruitOasis);
    Show();
    UpgradeScreenViewRow& apple = Row("Apple Tree");
    UpgradeScreenViewRow& apple2 = Row("Apple Tree 2");
    // Taken before either purchase, so the price of the second tree's tier can be worked out as a
    // difference and the final balance checked against the sum of both.
    const int32_t money = Money();
    // Changed underneath: its row shows the old tier until it is refreshed.
    Generator(MarketIdentity::GENERATOR_A_2).UpgradeTier();
    const int32_t paidForApple2 = money - Money();

    apple.btnUpgrade->onClick.Invoke();
    // The first tree's tier costs 15, and nothing beyond the two purchases may be taken.
    EXPECT_EQ(Money(), money - paidForApple2 - 15);
    EXPECT_EQ(Generator(MarketIdentity::GENERATOR_A_1).CurrentTier().Value(), 1);
    EXPECT_EQ(apple.txtCurrentTier->text, "Lv. 2");
    EXPECT_EQ(apple.txtNextTierCost->text, "40");
    EXPECT_EQ(StatLines(apple).front(), "Stacking level +1 > +2");
    EXPECT_EQ(StatLines(apple).size(), 3u);  // the lines are reused, not added
    // The second tree is already at tier 2, which would read "Lv. 3". The old label proves that
    // buying on one row leaves the others untouched.
    EXPECT_EQ(apple2.txtCurrentTier->text, "Lv. 2");

    Hide();
    Show();
    // Showing the screen again refreshes every row, so the tier bought behind its back now
    // appears.
    EXPECT_EQ(apple2.txtCurrentTier->text, "Lv. 3");
    EXPECT_EQ(StatLines(apple2).size(), 3u);
}

TEST_F(UpgradesScreenViewTest, WithoutEnoughMoneyAClickDoesNothingAndWithTheExactCostItBuys) {
    Play(ReadyToUpgrade, MarketType::FruitOasis);
    Show();
    UpgradeScreenViewRow& orange = Row("Orange Tree");  // tier 1: 150
    // Takes away everything above 149, whatever the save held, which leaves the player one short
    // of the price of 150.
    Player().SubstractCurrentMoney(Money() - 149);
    orange.btnUpgrade->onClick.Invoke();
    EXPECT_EQ(Money(), 149);
    EXPECT_EQ(Generator(MarketIdentity::GENERATOR_C_1).CurrentTier().Value(), 1);
    EXPECT_EQ(orange.txtCurrentTier->text, "Lv. 2");
    // The button stays pressable when the money is short. The purchase is refused when the click
    // is handled, not by switching the button off.
    EXPECT_TRUE(orange.btnUpgrade->interactable);

    // One more makes exactly 150, so the price must count as affordable when money and cost are
    // equal. The purchase then leaves 0.
    Player().AddCurrentMoney(1);
    orange.btnUpgrade->onClick.Invoke();
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(orange.txtCurrentTier->text, "Lv. 3");
}

TEST_F(UpgradesScreenViewTest, ALockedGeneratorsRowIsHiddenUntilTheGeneratorIsUnlocked) {
    Play(ReadyToUpgrade, MarketType::FruitOasis, [](SaveData& save) {
        // Locks a generator that the save has unlocked and leaves 50 to pay. Its tier is not
        // touched, which is why the hidden row still reads "Lv. 3" below.
        UnlockableObjectData& bush = *SavedMarket(save, MarketType::FruitOasis).GeneratorsData->At(MarketIdentity::GENERATOR_D_1);
        bush.IsUnlocked = false;
        bush.IsUnlockable = true;
        bush.UnlockMoneyLeft = 50;
    });
    Show();
    UpgradeScreenViewRow& bush = Row("Strawberry Bush");
    EXPECT_FALSE(bush.gameObject()->ActiveSelf());
    EXPECT_EQ(bush.txtCurrentTier->text, "Lv. 3");  // built and filled all the same
    Hide();
    // A later show refreshes the rows, and this refresh must not bring out the row of a generator
    // that is still locked.
    Show();
    EXPECT_FALSE(bush.gameObject()->ActiveSelf());

    Generator(MarketIdentity::GENERATOR_D_1).PayToUnlock(50);
    // Gives the unlocking time to finish before its result is read.
    H().StepSeconds(1.0);
    ASSERT_TRUE(Generator(MarketIdentity::GENERATOR_D_1).IsUnlocked().Value());
    // The screen has stayed open since the second show, so the row must come out on the unlocking
    // itself and not wait for another show.
    EXPECT_TRUE(bush.gameObject()->ActiveSelf());
    EXPECT_EQ(ShownTargets(bush), std::vector{engine::Sprite::Load("products/strawberry")});
}

TEST_F(UpgradesScreenViewTest, AChefShowsTheGeneratorsItFeedsAndAServantTheProductsItStocks) {
    Play("1.1-Market5UnlockedFull", MarketType::Pizzeria);
    Show();
    // Looks the icon up in the generator's own configuration, so the expected sprites follow the
    // game's data and are not written out here.
    const auto icon = [](MarketIdentity generator) { return engine::Sprite::Load(Generator(generator).Configuration().Icon); };
    // Tomatoes go to the sauce blender and the pizza oven; flour, dough and cheese to the dough mixer and the oven.
    EXPECT_EQ(ShownTargets(Row("Chef Nino")), (std::vector{icon(MarketIdentity::GENERATOR_C_1), icon(MarketIdentity::GENERATOR_G_1)}));
    // Three ingredients lead to only two targets, because a generator that takes several of them
    // is listed once.
    EXPECT_EQ(ShownTargets(Row("Chef Gia")), (std::vector{icon(MarketIdentity::GENERATOR_F_1), icon(MarketIdentity::GENERATOR_G_1)}));
    // If these two generators shared an icon, the comparisons above could not tell one from the
    // other.
    EXPECT_NE(icon(MarketIdentity::GENERATOR_C_1), icon(MarketIdentity::GENERATOR_G_1));
    // A servant's slots hold the products themselves, where a chef's hold the machines that use
    // them.
    EXPECT_EQ(ShownTargets(Row("Stocker Lulu")),
              (std::vector{engine::Sprite::Load("products/mushroom"), engine::Sprite::Load("products/pizza")}));
    EXPECT_EQ(ShownTargets(Row("Pizza Oven")), std::vector{engine::Sprite::Load("products/pizza")});
    EXPECT_EQ(Row("Chef Nino").icon->sprite, engine::Sprite::Load("characters/assistant_chef_icon"));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(UpgradesScreenViewTest, OpeningClearsTheBadgesAndEndsTheUpgradesTutorialStepOnce) {
    // Puts the save back into the middle of the upgrades tutorial step and raises a badge on one
    // assistant and one generator, since opening has to clear both kinds.
    Play(ReadyToUpgrade, MarketType::FruitOasis, [](SaveData& save) {
        save.UpgradeScreenFTUEDone = false;
        save.UpgradeScreenFTUEInProgress = true;
        MarketData& market = SavedMarket(save, MarketType::FruitOasis);
        market.AssistantsData->At(MarketIdentity::SERVANT_1)->IsNotificationActive = true;
        market.GeneratorsData->At(MarketIdentity::GENERATOR_B_2)->IsNotificationActive = true;
    });
    int finished = 0;
    // The counter is declared before the subscription, so it is still alive when the subscription
    // that refers to it is destroyed at the end of the test.
    const engine::Subscription counting = GameStateViewModel::FTUEUpgradesFinished().Subscribe([&] { ++finished; });
    auto& servant = *Market().AssistantsViewModels().At(MarketIdentity::SERVANT_1);
    // The badge and the overlay must be there to begin with, or their absence after the opening
    // would prove nothing.
    ASSERT_TRUE(servant.IsNotificationActive().Value());
    ASSERT_TRUE(H().Find("FTUEOverlay")->ActiveSelf());

    // Calls the screen directly, because the Show() helper also waits out the tween and would miss
    // the moment when the badge is still lit.
    Screen().Show();
    H().Step();
    EXPECT_TRUE(servant.IsNotificationActive().Value());  // only once the show tween is over
    H().StepSeconds(0.3);
    EXPECT_FALSE(servant.IsNotificationActive().Value());
    EXPECT_FALSE(Generator(MarketIdentity::GENERATOR_B_2).IsNotificationActive().Value());
    EXPECT_TRUE(GameStateViewModel::UpgradeScreenFTUEDone());
    EXPECT_FALSE(GameStateViewModel::UpgradeScreenFTUEInProgress());
    EXPECT_FALSE(H().Find("FTUEOverlay")->ActiveSelf());
    EXPECT_EQ(finished, 1);

    // Opening the screen once more must not announce the end of the step again, so the count stays
    // at 1.
    Hide();
    Show();
    EXPECT_EQ(finished, 1);
}

// The scene's placed object of that name with its product's trays left out: it switches itself off.
void PlaceWithoutTrays(engine::Json& scene, const std::string& name) {
    // Walks to the override of the placed object itself, which is the one with an empty path, and
    // gives its Generator an empty list of Requirements. Objects without a name are read as having
    // an empty one and passed over.
    for (engine::Json& object : scene["objects"]) {
        if (object.value("name", "") != name) continue;
        for (engine::Json& component : object["overrides"])
            if (component["path"] == "" && component["type"] == "Generator")
                component["fields"]["Requirements"] = engine::Json::array();
    }
}

TEST_F(UpgradesScreenViewTest, ARowWhoseObjectIsNotInTheSceneIsLeftOutWithOneWarningAndEveryOtherRowIsBuiltAndBuys) {
    const std::vector<std::string> pizzeria{"Player",         "Stocker Tito",  "Stocker Lulu", "Chef Nino",
                                            "Chef Gia",       "Tomato Patch",  "Tomato Patch 2", "Cheese Press",
                                            "Cheese Press 2", "Sauce Blender", "Mushroom Bed", "Flour Mill",
                                            "Dough Mixer",    "Pizza Oven"};
    // The rows are held by reference, so the lists behind them have to outlive the cases: one is a
    // local declared above and the other lives for the whole run. A case that changes nothing
    // leaves its functions empty and removed null.
    struct Case {
        const char* what;
        const char* save;
        MarketType market;
        const std::vector<std::string>& rows;
        std::function<void(SaveData&)> editSave;
        std::function<void(engine::Json&)> editScene;
        const char* removed;  // an object taken out of the running scene before the first show
        std::string leftOut;
        std::string warning;
        std::vector<std::string> errors;  // the object's own, none of the screen's
    };
    const Case cases[] = {
        {"a machine placed without its tray", "1.1-Market5UnlockedFull", MarketType::Pizzeria, pizzeria,
         [](SaveData& save) { save.Player->CurrentTier = 0; },  // saved at its highest tier
         [](engine::Json& scene) { PlaceWithoutTrays(scene, "Generator_GENERATOR_C_1"); }, nullptr, "Sauce Blender",
         "No generator GENERATOR_C_1 in the scene for its upgrade row; the row is left out",
         {"Generator GENERATOR_C_1 has 0 trays for the 1 ingredients of Tomato Sauce; it makes nothing"}},
        // A record read without its identity holds the first one.
        {"a record whose identity is missing", ReadyToUpgrade, MarketType::FruitOasis, FruitOasisRows,
         [](SaveData& save) {
             // Changes only the identity inside the record; the record stays filed under
             // GENERATOR_B_1. That is why the warning speaks of CASHREGISTER while the row left
             // out is the Banana Tree.
             auto& generators = *SavedMarket(save, MarketType::FruitOasis).GeneratorsData;
             generators.At(MarketIdentity::GENERATOR_B_1)->MarketIdentity = MarketIdentity::CASHREGISTER;
         },
         {}, nullptr, "Banana Tree", "No generator CASHREGISTER in the scene for its upgrade row; the row is left out",
         {}},
        {"an assistant gone from the scene", ReadyToUpgrade, MarketType::FruitOasis, FruitOasisRows, {}, {},
         "Servant_SERVANT_1", "Stocker Pip",
         "No assistant SERVANT_1 in the scene for its upgrade row; the row is left out", {}},
        {"the mascot gone from the scene", ReadyToUpgrade, MarketType::FruitOasis, FruitOasisRows, {}, {}, "Player",
         "Player", "No player character in the scene for the upgrade row of the player; the row is left out", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts a new harness, so the warnings and errors compared below belong to this
        // case alone.
        Play(c.save, c.market, c.editSave, c.editScene);
        if (c.removed) {
            // The object is destroyed and a frame played before the first show, so the rows are
            // built when it is already gone.
            engine::Object::Destroy(H().Find(c.removed));
            H().Step();
        }
        Show();

        ASSERT_TRUE(Open());
        // Removes the one name from a copy of the full list and keeps the order of the rest. The
        // comparison is exact, so leaving out "Banana Tree" keeps "Banana Tree 2".
        std::vector<std::string> expected = c.rows;
        std::erase(expected, c.leftOut);
        EXPECT_EQ(RowNames(), expected);
        EXPECT_EQ(Warnings(), std::vector<std::string>{c.warning});
        EXPECT_EQ(Errors(), c.errors);
        // Nothing of the row left out stays in the list: the three templates and the rows built.
        EXPECT_EQ(Screen().container->transform()->Children().size(), 3 + expected.size());
        // The rows that remain must still be wired to the right view models, including those built
        // after the gap.
        BuyATierOnEveryRow();
    }
}

TEST_F(UpgradesScreenViewTest, ARowThatThrowsIsLeftOutWithAnErrorNamingItAndTheBuildGoesOnToTheNextRow) {
    Play(ReadyToUpgrade, MarketType::FruitOasis);
    // The assistants' and the generators' rows find their objects through the registry.
    engine::Object::Destroy(H().Find("GameManager"));
    // Lets the removal of the object take effect before the rows are built.
    H().Step();
    Show();

    ASSERT_TRUE(Open());
    // The player's row is the only one of this save that does not go through the registry, so it
    // alone is left.
    EXPECT_EQ(RowNames(), std::vector<std::string>{"Player"});
    std::vector<std::string> expected;
    // Starts one past the beginning to skip the player. The eight other rows must each log their
    // own error, in build order, which shows that one failure does not end the build.
    for (auto name = FruitOasisRows.begin() + 1; name != FruitOasisRows.end(); ++name)
        expected.push_back("The upgrade row of " + *name + " is left out: No scene registry for the upgrade rows");
    EXPECT_EQ(Errors(), expected);
    BuyATierOnEveryRow();
}

// Every name, level, cost and stat line of every market, at every tier, fits its box in DejaVu; the costs are
// measured at the highest rank.
TEST_F(UpgradesScreenViewTest, EveryTextOfEveryMarketFitsItsBox) {
    Play(ReadyToUpgrade, MarketType::FruitOasis);
    Show();
    // Brings the layout up to date first, since the boxes are measured through their canvas
    // rectangles.
    H().Engine().System<engine::UiSystem>().RefreshLayout();
    // A cost is multiplied by this before it is measured, so a price of 500 must fit as "1500".
    constexpr int32_t HighestRank = 3;
    // Measures the text in the box's own font size and weight and compares both directions. The
    // text is added to the failure message, as one box is tried with very many of them.
    const auto fits = [](const engine::Text& box, const std::string& text) {
        const engine::Vector2 size = engine::Fonts::Measure(text, static_cast<int>(std::lround(box.fontSize)), box.bold);
        const engine::RectF rect = box.GetComponent<engine::RectTransform>()->CanvasRect();
        EXPECT_LE(size.x, rect.width) << text;
        EXPECT_LE(size.y, rect.height) << text;
    };
    // Only the boxes of the row are used, so a single row can stand for every view model of its
    // kind. The texts are taken from the view model passed in and are never written into the row.
    const auto check = [&](IUpgradeableViewModel& viewModel, UpgradeScreenViewRow& row) {
        auto* line = row.statsContainer->Children().back()->gameObject()->GetComponent<UpgradeStatsRowView>();
        fits(*row.txtName, viewModel.Name());
        fits(*row.txtCurrentTier, "Max");
        fits(*row.txtNextTierCost, "Max");
        // Climbs from the current tier to the highest, measuring before each step. It ends because
        // every pass buys a tier, and the highest one is covered by the "Max" checks above.
        while (!viewModel.IsMaxTier()) {
            fits(*row.txtCurrentTier, "Lv. " + std::to_string(viewModel.CurrentTier().Value() + 1));
            fits(*row.txtNextTierCost, std::to_string(viewModel.CostToUpgrade() * HighestRank));
            for (const UpgradeStat& stat : viewModel.GetUpgradeStats()) {
                fits(*line->txtDescription, stat.Description());
                fits(*line->txtCurrentValue, stat.CurrentValue());
                fits(*line->txtNewValue, stat.NewValue());
            }
            // UpgradeTier() takes its price from the player's money, so exactly that amount is
            // added first.
            Player().AddCurrentMoney(viewModel.CostToUpgrade());
            viewModel.UpgradeTier();
        }
    };
    // Goes through the view models of every market, though only one market's scene is loaded:
    // assistants are measured in the row of Stocker Pip and generators in that of the Apple Tree.
    // Those that cannot be upgraded have no row and are skipped.
    for (const auto& [type, market] : GameStateViewModel::MarketsViewModels()) {
        for (const auto& [identity, assistant] : market->AssistantsViewModels())
            if (assistant->Configuration().IsUpgradeable) check(*assistant, Row("Stocker Pip"));
        for (const auto& [identity, generator] : market->GeneratorsViewModels())
            if (generator->Configuration().IsUpgradeable) check(*generator, Row("Apple Tree"));
    }
    check(Player(), Row("Player"));
}

}  // namespace
}  // namespace game::content
