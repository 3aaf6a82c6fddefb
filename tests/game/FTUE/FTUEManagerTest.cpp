#include "game/FTUE/FTUETestSetup.h"
#include "game/UI/MarketsScreenAtStart.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/TouchFilter.h"

#include <optional>
#include <vector>

namespace game {
namespace {

// The paths are looked up in the built scene, so they must match the object names in the MarketUI
// prefab. The two buttons lie under MenuBar rather than FTUEOverlay, so hiding the overlay leaves
// their own switches as they were.
constexpr const char* HoleJoystick = "MarketUI/FTUEOverlay/HoleJoystick";
constexpr const char* HoleHand = "MarketUI/FTUEOverlay/HoleHand";
constexpr const char* Pointer = "MarketUI/FTUEOverlay/JoystickPointer";
constexpr const char* HoleUpgrade = "MarketUI/FTUEOverlay/HoleButtonUpgrade";
constexpr const char* UpgradeArrow = "MarketUI/FTUEOverlay/ButtonUpgradeArrow";
constexpr const char* HoleMarkets = "MarketUI/FTUEOverlay/HoleMarkets";
constexpr const char* HoleMarketsArrow = "MarketUI/FTUEOverlay/HoleMarketsArrow";
constexpr const char* MarketsArrow = "MarketUI/FTUEOverlay/MarketsArrow";
constexpr const char* MarketsPanel = "MarketUI/FTUEOverlay/MarketsPanel";
constexpr const char* BtnUpgrade = "MarketUI/MenuBar/UpgradesButton";
constexpr const char* BtnMarkets = "MarketUI/MenuBar/MarketsButton";
// Far from every hole.
constexpr engine::Vector2 TopOfTheScreen{540.0f, 1600.0f};

class FTUEManagerTest : public FTUETestSetup {
protected:
    // The order matters: BuildScene runs the first frame, and flags saved after it would come too
    // late for the restore.
    void StartWith(const Flags& flags) {
        SaveFlags(flags);
        BuildScene();
    }
    // Dereferences the lookup unchecked, so the type has to be one of the configured markets.
    static const MarketConfigurationData& Config(MarketType type) {
        return *ConfigurationService::GetMarketConfiguration(type);
    }
    // The tests compare this pointer with a fresh Sprite::Load, which works as long as loading the
    // same icon twice gives the same sprite object.
    std::shared_ptr<const engine::Sprite> PanelIcon() const {
        return Find("MarketUI/FTUEOverlay/MarketsPanel/Icon")->GetComponent<engine::Image>()->sprite;
    }
};

// What a scene start shows for the saved flags, in the order the restore tests them.
struct RestoreCase {
    const char* name;
    Flags flags;
    // Expected state of the overlay root. The paths below are checked by their own switches, so a
    // part can be listed as hidden even when the whole overlay is off.
    bool overlay;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
    const char* passThrough;  // the hole the overlay lets touches through, when it is shown
};

class FTUERestoreTest : public FTUEManagerTest, public ::testing::WithParamInterface<RestoreCase> {
protected:
    void ExpectShown(const RestoreCase& c) {
        EXPECT_EQ(Shown(Overlay), c.overlay);
        for (const char* path : c.shown) EXPECT_TRUE(Shown(path)) << path;
        for (const char* path : c.hidden) EXPECT_FALSE(Shown(path)) << path;
        if (c.passThrough) {
            EXPECT_EQ(PassThroughHole()->gameObject(), Find(c.passThrough));
        }
        EXPECT_EQ(h.Log().Count(engine::LogLevel::Error), 0u);
    }
};

TEST_P(FTUERestoreTest, ASceneStartShowsTheStepOfTheSavedFlags) {
    StartWith(GetParam().flags);
    ExpectShown(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    SavedFlags, FTUERestoreTest,
    ::testing::Values(
        RestoreCase{"NewGame", {}, true, {Pointer, HoleJoystick, HoleHand},
                    {HoleUpgrade, UpgradeArrow, BtnUpgrade, HoleMarkets, MarketsArrow, BtnMarkets, MarketsPanel},
                    HoleJoystick},
        // The joystick step wins whatever else is saved.
        RestoreCase{"JoystickBeforeAll", {false, true, false, true, false}, true, {Pointer, HoleJoystick},
                    {HoleUpgrade, BtnUpgrade, BtnMarkets, MarketsPanel}, HoleJoystick},
        RestoreCase{"MainTutorial", {true, false, false, false, false}, false, {},
                    {Pointer, UpgradeArrow, BtnUpgrade, MarketsArrow, BtnMarkets, MarketsPanel}, nullptr},
        RestoreCase{"UpgradeStep", {true, true, false, false, false}, true, {HoleUpgrade, UpgradeArrow, BtnUpgrade},
                    {Pointer, HoleJoystick, HoleHand, HoleMarkets, MarketsArrow, MarketsPanel}, HoleUpgrade},
        RestoreCase{"MarketsStep", {true, false, true, true, false}, true,
                    {HoleMarkets, HoleMarketsArrow, MarketsArrow, BtnMarkets, MarketsPanel},
                    {Pointer, HoleJoystick, HoleHand, HoleUpgrade, UpgradeArrow}, HoleMarkets},
        RestoreCase{"UpgradesDone", {true, false, true, false, false}, false, {BtnUpgrade},
                    {Pointer, UpgradeArrow, MarketsArrow, BtnMarkets}, nullptr},
        RestoreCase{"AllDone", {true, false, true, false, true}, false, {BtnUpgrade, BtnMarkets},
                    {Pointer, UpgradeArrow, MarketsArrow, MarketsPanel}, nullptr},
        // A done upgrades step still flagged running (a save the repair has not seen) is ended, not shown again:
        // the upgrades screen, which ended it once, would not end it a second time.
        RestoreCase{"UpgradeStepRunningAndDone", {true, true, true, false, false}, false, {BtnUpgrade},
                    {UpgradeArrow, HoleUpgrade, MarketsPanel}, nullptr},
        // The markets step runs again for every market bought, and its button ends it each time: it resumes.
        RestoreCase{"MarketsStepRunningAgain", {true, false, true, true, true}, true,
                    {HoleMarkets, HoleMarketsArrow, MarketsArrow, BtnMarkets, MarketsPanel, BtnUpgrade},
                    {Pointer, HoleJoystick, HoleHand, HoleUpgrade, UpgradeArrow}, HoleMarkets}),
    [](const ::testing::TestParamInfo<RestoreCase>& info) { return info.param.name; });

// The end of the joystick step shows what a scene start would have shown after it: the buttons the player has
// earned, or the button step that runs.
class FTUEAfterJoystickTest : public FTUERestoreTest {};

TEST_P(FTUEAfterJoystickTest, TheFirstMoveShowsWhatTheJoystickStepHid) {
    StartWith(GetParam().flags);
    ASSERT_TRUE(Shown(HoleJoystick));
    EXPECT_FALSE(Shown(BtnUpgrade));
    Manager()->FinishJoystickFTUE();
    EXPECT_TRUE(Saved().JoystickFTUEDone);
    ExpectShown(GetParam());
    for (const char* path : {Pointer, HoleJoystick, HoleHand}) EXPECT_FALSE(Shown(path)) << path;
}

INSTANTIATE_TEST_SUITE_P(
    SavedFlags, FTUEAfterJoystickTest,
    ::testing::Values(
        RestoreCase{"NewGame", {}, false, {}, {UpgradeArrow, BtnUpgrade, MarketsArrow, BtnMarkets, MarketsPanel},
                    nullptr},
        RestoreCase{"AllDone", {false, false, true, false, true}, false, {BtnUpgrade, BtnMarkets},
                    {UpgradeArrow, MarketsArrow, MarketsPanel}, nullptr},
        RestoreCase{"UpgradeStep", {false, true, false, false, false}, true, {HoleUpgrade, UpgradeArrow, BtnUpgrade},
                    {MarketsArrow, MarketsPanel}, HoleUpgrade},
        RestoreCase{"MarketsStep", {false, false, true, true, false}, true, {HoleMarkets, BtnMarkets, MarketsPanel},
                    {UpgradeArrow}, HoleMarkets}),
    [](const ::testing::TestParamInfo<RestoreCase>& info) { return info.param.name; });

TEST_F(FTUEManagerTest, TheJoystickStepLetsTouchesThroughOnlyInsideTheJoystickHoleUntilTheFirstMove) {
    StartWith({});
    // Discards whatever the scene start queued, so that the save found after FinishJoystickFTUE
    // comes from that call.
    TakeQueuedSave();
    ClickAt(TopOfTheScreen);
    // The upgrade hole is switched off in this step, yet its rectangle can still be read. A click
    // there must be held back like one anywhere else outside the joystick hole.
    ClickAt(RectOf(Find(HoleUpgrade)).Center());
    EXPECT_EQ(floorTouches, 0);
    Click(HoleJoystick);
    EXPECT_EQ(floorTouches, 1);

    // The step is ended by a direct call, with no joystick movement simulated. Afterwards the
    // point at the top of the screen that was blocked before reaches the floor, taking the count
    // from 1 to 2.
    FTUEManager::Instance()->FinishJoystickFTUE();
    EXPECT_TRUE(Saved().JoystickFTUEDone);
    EXPECT_TRUE(TakeQueuedSave());
    for (const char* path : {Overlay, Pointer, HoleJoystick, HoleHand}) EXPECT_FALSE(Shown(path)) << path;
    ClickAt(TopOfTheScreen);
    EXPECT_EQ(floorTouches, 2);
}

TEST_F(FTUEManagerTest, TheEndOfTheMainTutorialStartsTheUpgradeStepWhichTheUpgradesScreenEndsOnce) {
    StartWith({true, false, false, false, false});
    int upgradesFinished = 0;
    auto counting = GameStateViewModel::FTUEUpgradesFinished().Subscribe([&] { ++upgradesFinished; });
    int upgradeClicks = 0;
    Find(BtnUpgrade)->GetComponent<engine::Button>()->onClick.AddListener([&] { ++upgradeClicks; });

    // The manager is not called here: it has to react to the view model's end of the main tutorial
    // and open the upgrade step by itself.
    GameStateViewModel::FinishFTUE();
    EXPECT_TRUE(Saved().UpgradeScreenFTUEInProgress);
    EXPECT_TRUE(Shown(Overlay));
    EXPECT_TRUE(Shown(BtnUpgrade));
    EXPECT_EQ(PassThroughHole()->gameObject(), Find(HoleUpgrade));
    // The hole follows the menu bar's button.
    EXPECT_EQ(PassThroughHole()->HoleRect(), RectOf(Find(BtnUpgrade)));
    TakeQueuedSave();
    ClickAt(TopOfTheScreen);
    Click(BtnUpgrade);
    // The first click was blocked by the overlay and the second was taken by the button, so
    // neither got as far as the floor.
    EXPECT_EQ(floorTouches, 0);
    EXPECT_EQ(upgradeClicks, 1);

    Manager()->FinishUpgradeFTUE();
    EXPECT_EQ(upgradesFinished, 1);
    EXPECT_TRUE(Saved().UpgradeScreenFTUEDone);
    EXPECT_FALSE(Saved().UpgradeScreenFTUEInProgress);
    EXPECT_TRUE(TakeQueuedSave());
    for (const char* path : {Overlay, UpgradeArrow, HoleUpgrade}) EXPECT_FALSE(Shown(path)) << path;
    EXPECT_TRUE(Shown(BtnUpgrade));

    // The screen shown again: the step is over.
    Manager()->FinishUpgradeFTUE();
    EXPECT_EQ(upgradesFinished, 1);
    // The check above already wrote the pending save, so a save found here could only come from
    // the second call.
    EXPECT_FALSE(TakeQueuedSave());
}

// A done upgrades step never runs again: the main tutorial left flagged running in a finished game would
// otherwise start it at the first bill, and hold the mascot and the register.
TEST_F(FTUEManagerTest, ADoneUpgradesStepDoesNotStartAgain) {
    Saved().FTUEInProgress = true;
    StartWith({true, false, true, false, true});
    TakeQueuedSave();
    int stepsFinished = 0;
    auto upgrades = GameStateViewModel::FTUEUpgradesFinished().Subscribe([&] { ++stepsFinished; });

    GameStateViewModel::FinishFTUE();
    EXPECT_TRUE(TakeQueuedSave());  // the main tutorial's own end
    Manager()->StartUpgradeFTUE();
    EXPECT_FALSE(Saved().UpgradeScreenFTUEInProgress);
    EXPECT_FALSE(TakeQueuedSave());
    EXPECT_EQ(stepsFinished, 0);
    EXPECT_FALSE(Shown(Overlay));
    for (const char* path : {UpgradeArrow, MarketsArrow, MarketsPanel}) EXPECT_FALSE(Shown(path)) << path;
    EXPECT_TRUE(Shown(BtnUpgrade));
    EXPECT_TRUE(Shown(BtnMarkets));
    ClickAt(TopOfTheScreen);
    EXPECT_EQ(floorTouches, 1);
}

// Flagged running beside its end after the scene started (as a save the repair has not seen would be): the
// upgrades screen ends it, and the mascot and the register never wait on it.
TEST_F(FTUEManagerTest, TheUpgradesScreenEndsADoneStepStillFlaggedRunning) {
    StartWith({true, false, true, false, false});
    Saved().UpgradeScreenFTUEInProgress = true;
    EXPECT_FALSE(GameStateViewModel::FTUEUpgradesInProgress());
    int upgradesFinished = 0;
    auto counting = GameStateViewModel::FTUEUpgradesFinished().Subscribe([&] { ++upgradesFinished; });

    Manager()->FinishUpgradeFTUE();
    EXPECT_FALSE(Saved().UpgradeScreenFTUEInProgress);
    EXPECT_EQ(upgradesFinished, 1);
    EXPECT_TRUE(TakeQueuedSave());
    EXPECT_TRUE(Shown(BtnUpgrade));
    Manager()->FinishUpgradeFTUE();
    EXPECT_EQ(upgradesFinished, 1);
}

// A market without the menu bar's upgrades button has no way to end the step, which would hold the mascot for
// good: the step is not started and the player plays on.
TEST_F(FTUEManagerTest, WithoutAnUpgradesButtonTheEndOfTheMainTutorialStartsNoUpgradeStep) {
    StartWith({true, false, false, false, false});
    // Cleared after the scene is built, so the missing button is met when the step would start and
    // not during the restore.
    Manager()->buttonUpgrade = nullptr;

    GameStateViewModel::FinishFTUE();
    EXPECT_FALSE(Saved().UpgradeScreenFTUEInProgress);
    EXPECT_FALSE(GameStateViewModel::FTUEUpgradesInProgress());
    EXPECT_FALSE(Shown(Overlay));
}

TEST_F(FTUEManagerTest, TheMarketsStepShowsTheBoughtMarketAndEndsAtTheFirstPressOfTheMarketsButton) {
    StartWith({true, false, true, false, false});
    int marketsFinished = 0;
    auto counting = GameStateViewModel::FTUEMarketsFinished().Subscribe([&] { ++marketsFinished; });
    // Counts presses that reach the button; whether the screen itself opened is not looked at.
    int screenOpened = 0;
    Find(BtnMarkets)->GetComponent<engine::Button>()->onClick.AddListener([&] { ++screenOpened; });

    FTUEManager::Instance()->StartMarketsFTUE(&Config(MarketType::Pizzeria));
    EXPECT_TRUE(Saved().MarketsFTUEInProgress);
    EXPECT_TRUE(TakeQueuedSave());
    for (const char* path : {Overlay, BtnMarkets, MarketsArrow, HoleMarkets, HoleMarketsArrow, MarketsPanel})
        EXPECT_TRUE(Shown(path)) << path;
    // Without this check two null sprites would compare equal on the next line and a missing icon
    // would pass.
    ASSERT_NE(PanelIcon(), nullptr);
    EXPECT_EQ(PanelIcon(), engine::Sprite::Load(Config(MarketType::Pizzeria).MarketIcon));
    ClickAt(TopOfTheScreen);
    ClickAt(RectOf(Find(BtnUpgrade)).Center());
    EXPECT_EQ(floorTouches, 0);

    Click(BtnMarkets);
    // One press does both jobs: it ends the step and still reaches the button's other listeners.
    EXPECT_EQ(marketsFinished, 1);
    EXPECT_EQ(screenOpened, 1);
    EXPECT_TRUE(Saved().MarketsFTUEDone);
    EXPECT_FALSE(Saved().MarketsFTUEInProgress);
    for (const char* path : {Overlay, MarketsArrow, HoleMarkets, HoleMarketsArrow, MarketsPanel})
        EXPECT_FALSE(Shown(path)) << path;
    EXPECT_TRUE(Shown(BtnMarkets));
    CloseMarketsScreen(h);

    // Later presses only open the screen.
    Click(BtnMarkets);
    EXPECT_EQ(marketsFinished, 1);
    EXPECT_EQ(screenOpened, 2);
}

// The save holds no bought market for the step, only that it is open. The manager therefore works
// out the market to show as the one after CurrentMarket, which must be set before the scene is
// built.
TEST_F(FTUEManagerTest, ARestartDuringTheMarketsStepShowsTheMarketBoughtFromTheCurrentOne) {
    Saved().CurrentMarket = MarketType::Pizzeria;
    StartWith({true, false, true, true, false});
    const auto& bought = Config(MarketType::Pizzeria).NextMarket;
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(PanelIcon(), engine::Sprite::Load(bought->MarketIcon));
    EXPECT_TRUE(TakeQueuedSave());
}

TEST_F(FTUEManagerTest, TheMarketsStepWithoutANextMarketIsAnErrorThatLeavesThePlayerFreeToPlay) {
    Saved().CurrentMarket = MarketType::Market6;
    // Guards the premise: if Market6 ever gets a successor, the test stops here instead of failing
    // on the missing error.
    ASSERT_EQ(Config(MarketType::Market6).NextMarket, nullptr);
    StartWith({true, false, true, true, false});
    EXPECT_TRUE(h.Log().Contains(engine::LogLevel::Error, "no next market is configured"));
    EXPECT_FALSE(Shown(Overlay));
    EXPECT_FALSE(Shown(MarketsPanel));
    ClickAt(TopOfTheScreen);
    EXPECT_EQ(floorTouches, 1);

    // Asked during play: the same error, and the saved step is left alone.
    Saved().MarketsFTUEInProgress = false;
    // The restore has already logged this error once, so the log is emptied to make the count of 1
    // belong to the call below.
    h.Log().Clear();
    Manager()->StartMarketsFTUE(nullptr);
    EXPECT_EQ(h.Log().Count(engine::LogLevel::Error), 1u);
    EXPECT_FALSE(Saved().MarketsFTUEInProgress);
    EXPECT_FALSE(Shown(Overlay));
}

TEST_F(FTUEManagerTest, TheTutorialsEndAfterTheSceneIsGoneReachesNoManager) {
    StartWith({true, false, false, false, false});
    engine::Object::Destroy(Find("MarketUI"));
    // The manager goes with its MarketUI parent, and the frame lets the destruction finish before
    // Instance is read.
    h.Step();
    EXPECT_EQ(FTUEManager::Instance(), nullptr);
    // With the manager gone nobody may answer this event: a subscription that outlived it could
    // open the upgrade step in the save or log an error.
    GameStateViewModel::FinishFTUE();
    EXPECT_FALSE(Saved().UpgradeScreenFTUEInProgress);
    EXPECT_EQ(h.Log().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace game
