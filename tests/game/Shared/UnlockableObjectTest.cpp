// Unlockable objects and their price markers on a small floor: the register (90, unlocks SHELF_1 and
// GENERATOR_A_1), SHELF_1 (30, unlocks SHELF_2), SHELF_2 (free, unlocks NEXT_MARKET), GENERATOR_A_1 (40, drops
// gems), an object whose identity the market lacks and the next-market node (50).
#include "game/Cameras/CameraManager.h"
#include "game/Shared/NextMarketUnlock.h"
#include "game/GameState/MarketStateUnlockableObjectViewModel.h"
#include "game/GameState/MarketStateViewModel.h"
#include "game/SaveGame/MarketData.h"
#include "game/Shared/FloorTestSetup.h"
#include "game/Shared/TestUnlockable.h"
#include "game/Shared/UnlockableHint.h"

#include "engine/nav/NavMeshObstacle.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

class UnlockableObjectTest : public FloorTestSetup {
protected:
    UnlockableObjectTest() {
        CameraManager::SetPlayerLookup([this] { return H().Find("Mascot")->transform(); });
    }
    ~UnlockableObjectTest() override { CameraManager::SetPlayerLookup(nullptr); }

    // The camera's focus, frame by frame, as runs of "<object> <frames>" (the price marker's owner, or Mascot).
    std::vector<std::string> WatchCamera(double seconds) {
        std::vector<std::string> runs;
        std::string last;
        int frames = 0;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0 + 0.5); ++frame) {
            H().Step();
            engine::Transform* focus = CameraManager::Instance()->CurrentFocusTarget();
            std::string now = !focus ? "none" : focus->Parent() ? focus->Parent()->gameObject()->Name() : focus->gameObject()->Name();
            if (now != last && frames) {
                runs.push_back(last + " " + std::to_string(frames));
                frames = 0;
            }
            last = now;
            ++frames;
        }
        if (frames) runs.push_back(last + " " + std::to_string(frames));
        return runs;
    }

    void Start() {
        LoadScene("Unlockables");
        H().Step();
    }
    TestUnlockable* Object(const std::string& name) { return Get<TestUnlockable>(name); }
    UnlockableHint* Pad(const std::string& name) { return Get<UnlockableHint>(name + "/PriceMarker"); }
    bool PadShown(const std::string& name) { return H().Find(name + "/PriceMarker")->ActiveInHierarchy(); }
    std::string PriceText(const std::string& name) { return Get<engine::Text>(name + "/PriceMarker/Price")->text; }
    float Fill(const std::string& name) { return Get<engine::Image>(name + "/PriceMarker/Fill")->fillAmount; }
    engine::GameObject* Visuals(const std::string& name) { return H().Find(name + "/Visuals"); }
    bool ObstacleOn(const std::string& name) { return H().Find(name)->GetComponent<engine::NavMeshObstacle>()->Enabled(); }
    MarketData& FruitOasis() { return *SaveGameService::SaveData()->Markets->At(MarketType::FruitOasis); }
};

TEST_F(UnlockableObjectTest, ANewGameShowsOnlyTheRegistersPadAndHidesEveryLockedObject) {
    Start();
    EXPECT_TRUE(PadShown("Register"));
    EXPECT_EQ(PriceText("Register"), "90");
    EXPECT_FLOAT_EQ(Fill("Register"), 0.0f);
    for (const char* name : {"Register", "Shelf1", "Shelf2", "Generator", "NextMarket"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Visuals(name)->ActiveSelf());
        EXPECT_EQ(Visuals(name)->transform()->LocalScale(), (engine::Vector3{0, 0, 0}));
        EXPECT_FALSE(ObstacleOn(name));
        if (std::string(name) != "Register") {
            EXPECT_FALSE(PadShown(name));
        }
    }
    EXPECT_FALSE(Object("Register")->CanInteract());
    EXPECT_TRUE(Pad("Register")->CanInteract());
}

TEST_F(UnlockableObjectTest, AnUnlockPaidUnitByUnitFillsThePadThenPopsTheObjectIn) {
    Start();
    UnlockableHint* pad = Pad("Register");
    pad->Pay(30);
    EXPECT_EQ(PriceText("Register"), "60");
    EXPECT_FLOAT_EQ(Fill("Register"), 1.0f / 3.0f);
    pad->Pay(30);
    EXPECT_EQ(PriceText("Register"), "30");
    EXPECT_EQ(Object("Register")->unlockSteps, 0);

    pad->Pay(30);
    // The last payment hides the pad and runs the unlock inside the call.
    EXPECT_FALSE(PadShown("Register"));
    EXPECT_EQ(PriceText("Register"), "0");
    EXPECT_FLOAT_EQ(Fill("Register"), 1.0f);
    EXPECT_EQ(Object("Register")->unlockSteps, 1);
    EXPECT_TRUE(Object("Register")->IsUnlocked());
    EXPECT_TRUE(Object("Register")->CanInteract());
    EXPECT_TRUE(Visuals("Register")->ActiveSelf());
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Info, "Unlocking visually"));
    // Its unlock list is buyable now.
    EXPECT_TRUE(PadShown("Shelf1"));
    EXPECT_TRUE(PadShown("Generator"));
    EXPECT_FALSE(PadShown("Shelf2"));

    // The pop-in takes 0.5 s and switches the obstacle on when it ends.
    H().StepSeconds(0.4);
    EXPECT_FALSE(ObstacleOn("Register"));
    EXPECT_LT(Visuals("Register")->transform()->LocalScale().x, 1.0f);
    H().StepSeconds(0.15);
    EXPECT_TRUE(ObstacleOn("Register"));
    EXPECT_EQ(Visuals("Register")->transform()->LocalScale(), (engine::Vector3{1, 1, 1}));

    pad->Pay(1);
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Warning, "Already unlocked"));
    EXPECT_EQ(Object("Register")->unlockSteps, 1);
}

TEST_F(UnlockableObjectTest, EachObjectMadeBuyableSendsTheCameraToItsPadInTurn) {
    Start();
    // Already buyable at the scene's start: no visit.
    EXPECT_EQ(WatchCamera(1.0), (std::vector<std::string>{"Mascot 60"}));
    // The market's order: generators before shelves. Each visit starts at the next frame step and lasts 1.5 s.
    Pad("Register")->Pay(90);
    EXPECT_EQ(WatchCamera(3.5), (std::vector<std::string>{"Mascot 1", "Generator 91", "Shelf1 91", "Mascot 27"}));
    EXPECT_FLOAT_EQ(Get<engine::Camera>("Main Camera")->orthographicSize, CameraManager::DEFAULT_ZOOM);
}

TEST_F(UnlockableObjectTest, AnObjectOffScreenIsVisitedHalfASecondLater) {
    Start();
    H().Step();
    H().Find("Generator")->transform()->SetPosition({-30.0f, 0.0f, 0.0f});
    Pad("Register")->Pay(90);
    // The shelf's visit is queued at once, the generator's after 0.5 s: the shelf goes first.
    EXPECT_EQ(WatchCamera(3.5), (std::vector<std::string>{"Mascot 1", "Shelf1 91", "Generator 91", "Mascot 27"}));
}

TEST_F(UnlockableObjectTest, AnObjectMadeBuyableWithNothingOwedUnlocksAtOnceAndTheChainGoesOn) {
    Start();
    Pad("Register")->Pay(90);
    Pad("Shelf1")->Pay(30);
    // SHELF_2 costs nothing: it unlocks on being made buyable, and makes the next-market node buyable.
    EXPECT_TRUE(Object("Shelf2")->IsUnlocked());
    EXPECT_EQ(Object("Shelf2")->unlockSteps, 1);
    EXPECT_FALSE(PadShown("Shelf2"));
    EXPECT_FLOAT_EQ(Fill("Shelf2"), 1.0f);
    EXPECT_TRUE(PadShown("NextMarket"));
    EXPECT_EQ(PriceText("NextMarket"), "50");
}

TEST_F(UnlockableObjectTest, AnObjectWhoseIdentityTheMarketLacksSwitchesItselfOff) {
    Start();
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Error,
                                   "Unlockable object with identity SHELF_9 not found in the current market"));
    EXPECT_FALSE(H().Find("Stranger")->ActiveSelf());
    EXPECT_EQ(Object("Stranger")->ViewModel(), nullptr);
    EXPECT_FALSE(Object("Stranger")->Started());
    // Loading another scene destroys it: unbinding what never bound does nothing.
    H().LoadScene("Unlockables");
    H().Step();
    EXPECT_FALSE(H().Log().Contains(engine::LogLevel::Error, "Stranger"));
}

TEST_F(UnlockableObjectTest, TheGiftShowsOnlyWhenTheUnlockDropsSomething) {
    Start();
    EXPECT_TRUE(H().Find("Generator/PriceMarker/Gift")->ActiveSelf());
    EXPECT_FALSE(H().Find("Register/PriceMarker/Gift")->ActiveSelf());
}

TEST_F(UnlockableObjectTest, TheTutorialArrowShowsOnceInTheGamesLife) {
    Start();
    TestUnlockable* shelf = Object("Shelf1");
    engine::GameObject* arrow = H().Find("Shelf1/Arrow");
    shelf->ShowArrowIndicator();
    EXPECT_TRUE(arrow->ActiveSelf());
    EXPECT_TRUE(FruitOasis().ShelvesData->At(MarketIdentity::SHELF_1)->ArrowIndicatorAlreadyShown);
    shelf->HideArrowIndicator();
    shelf->ShowArrowIndicator();
    EXPECT_FALSE(arrow->ActiveSelf());
}

TEST_F(UnlockableObjectTest, PricesAndFillsCountTheMarketsRank) {
    LoadSave();
    FruitOasis().CurrentRank = 2;
    FruitOasis().CashRegisterData->UnlockMoneyLeft = 180;
    Start();
    Pad("Register")->Pay(60);
    EXPECT_EQ(PriceText("Register"), "120");
    EXPECT_FLOAT_EQ(Fill("Register"), 1.0f / 3.0f);
}

// A price times the rank past the largest amount is the largest amount, as the save stores it.
TEST_F(UnlockableObjectTest, AFillCountsAPriceTimesTheRankPastTheLargestAmountAsTheLargestAmount) {
    Start();
    auto& market = *GameStateViewModel::CurrentMarket().Value();
    const auto& viewModel = market.UnlockableObjectsViewModels().At(MarketIdentity::CASHREGISTER);
    MarketUnlockableObjectConfiguration dear = viewModel->Configuration();
    dear.UnlockPrice = 1'000'000'000;
    Pad("Register")->Initialize(viewModel, dear, false);
    viewModel->UnlockMoneyLeft().SetValue(500'000'000);
    constexpr float kLargest = static_cast<float>(std::numeric_limits<int32_t>::max());
    for (const auto& [rank, fill] : {std::pair{1, 0.5f}, std::pair{2, 0.75f}, std::pair{3, (kLargest - 5e8f) / kLargest}}) {
        SCOPED_TRACE(rank);
        market.CurrentRank()->SetValue(rank);
        EXPECT_FLOAT_EQ(Pad("Register")->FillAmount(), fill);
    }
}

// The next-market node shows only at rank 1 in a market that has a next market.
TEST_F(UnlockableObjectTest, TheNextMarketNodeUnlocksTheNextMarketAndGoes) {
    Start();
    auto& pizzeria = *GameStateViewModel::MarketsViewModels().At(MarketType::Pizzeria);
    EXPECT_FALSE(pizzeria.IsUnlocked()->Value());
    Pad("Register")->Pay(90);
    Pad("Shelf1")->Pay(30);
    Pad("NextMarket")->Pay(50);
    EXPECT_TRUE(pizzeria.IsUnlocked()->Value());
    EXPECT_FALSE(H().Find("NextMarket")->ActiveSelf());
    EXPECT_TRUE(GameStateViewModel::MarketsFTUEInProgress());
}

// A node left buyable with nothing owed (an unlock cut short) unlocks at the scene's start, once it knows its market.
TEST_F(UnlockableObjectTest, TheNextMarketNodeOwingNothingUnlocksTheNextMarketAtTheStart) {
    LoadSave();
    FruitOasis().NextMarketData->IsUnlockable = true;
    FruitOasis().NextMarketData->UnlockMoneyLeft = 0;
    Start();
    EXPECT_TRUE(GameStateViewModel::MarketsViewModels().At(MarketType::Pizzeria)->IsUnlocked()->Value());
    EXPECT_TRUE(FruitOasis().NextMarketData->IsUnlocked);
    EXPECT_FALSE(H().Find("NextMarket")->ActiveSelf());
    EXPECT_TRUE(GameStateViewModel::MarketsFTUEInProgress());
    EXPECT_FALSE(H().Log().Contains(engine::LogLevel::Error, "No next market to unlock"));
}

// Saved at rank 0 every price was 0: the node, made buyable by SHELF_2, would buy itself at the start before it
// knew its market, and be saved bought with Pizzeria locked. At rank 1 it owes its price and is bought by paying.
TEST_F(UnlockableObjectTest, AMarketSavedAtRank0KeepsItsNextMarketToBuy) {
    LoadSave(R"({"CurrentMarket":"FruitOasis","Player":{},"Settings":{},"Markets":{"FruitOasis":{"CurrentRank":0,)"
             R"("ShelvesData":{"SHELF_2":{"MarketIdentity":66,"IsUnlocked":true}}}}})");
    Start();
    auto& pizzeria = *GameStateViewModel::MarketsViewModels().At(MarketType::Pizzeria);
    EXPECT_FALSE(FruitOasis().NextMarketData->IsUnlocked);
    EXPECT_TRUE(PadShown("NextMarket"));
    EXPECT_EQ(PriceText("NextMarket"), "50");
    EXPECT_FALSE(pizzeria.IsUnlocked()->Value());
    Pad("NextMarket")->Pay(50);
    EXPECT_TRUE(pizzeria.IsUnlocked()->Value());
}

TEST_F(UnlockableObjectTest, TheNextMarketNodeOfAPromotedMarketStaysOffAndItsUnlockOnlyLogs) {
    LoadSave();
    FruitOasis().CurrentRank = 2;
    Start();
    EXPECT_FALSE(H().Find("NextMarket")->ActiveSelf());
    // Made buyable while switched off: no visit.
    GameStateViewModel::CurrentMarket().Value()->UnlockableObjectsViewModels().At(MarketIdentity::NEXT_MARKET)->MakeUnlockable();
    EXPECT_EQ(WatchCamera(1.0), (std::vector<std::string>{"Mascot 60"}));
    auto& pizzeria = *GameStateViewModel::MarketsViewModels().At(MarketType::Pizzeria);
    // Paid off from elsewhere (the node cannot be reached): the node's own step logs and unlocks nothing.
    auto& node = *GameStateViewModel::CurrentMarket().Value()->UnlockableObjectsViewModels().At(MarketIdentity::NEXT_MARKET);
    ASSERT_TRUE(node.IsUnlockable().Value());
    node.PayToUnlock(node.UnlockMoneyLeft().Value());
    EXPECT_TRUE(node.IsUnlocked().Value());
    EXPECT_FALSE(pizzeria.IsUnlocked()->Value());
    EXPECT_FALSE(GameStateViewModel::MarketsFTUEInProgress());
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Error, "No next market to unlock"));
}

}  // namespace
}  // namespace game
