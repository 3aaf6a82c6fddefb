// The menu bar of the market scenes' interface: its two buttons with their badges, their tutorial steps and the
// zoom buttons, on a new game whose saved state each test sets.
#include "game/UI/MarketUITestSetup.h"

#include "game/Cameras/CameraManager.h"
#include "game/Configuration/ConfigurationService.h"

#include "engine/core/Object.h"
#include "engine/render/FollowCamera.h"
#include "engine/ui/UiSystem.h"

#include <memory>
#include <vector>

namespace game {
namespace {

constexpr const char* UpgradesButton = "MarketUI/MenuBar/UpgradesButton";
constexpr const char* UpgradesBadge = "MarketUI/MenuBar/UpgradesButton/Badge";
constexpr const char* UpgradesCount = "MarketUI/MenuBar/UpgradesButton/Badge/Count";
constexpr const char* MarketsButton = "MarketUI/MenuBar/MarketsButton";
constexpr const char* MarketsBadge = "MarketUI/MenuBar/MarketsButton/Badge";
constexpr const char* MarketsCount = "MarketUI/MenuBar/MarketsButton/Badge/Count";

class GameMenuViewTest : public MarketUITestSetup {
protected:
    // Raises the upgrade notification of the market's first generators and assistants in the save.
    static void NotifyInSave(MarketType type, int generators, int assistants) {
        // Works on the saved records, and the tests call it before the interface is built. The
        // counters fall below zero after the wanted number and the remaining records are left as
        // they were; with fewer records than asked for, fewer are raised.
        MarketData& market = *Saved().Markets->At(type);
        for (const auto& [identity, record] : *market.GeneratorsData)
            if (generators-- > 0) record->IsNotificationActive = true;
        for (const auto& [identity, record] : *market.AssistantsData)
            if (assistants-- > 0) record->IsNotificationActive = true;
    }
    // Bought but not yet opened on the markets screen.
    static void UnlockUnrevealedInSave(std::vector<MarketType> types) {
        // Sets the unlocked flag alone. A market counts for the badge while it is unlocked and not
        // revealed, so the revealed flag has to be still unset in the save.
        for (MarketType type : types) Saved().Markets->At(type)->IsUnlocked = true;
    }

    using Observables = std::vector<std::shared_ptr<ObservableVariable<bool>>>;
    // The upgrade notifications of a market's assistants and generators, as they are now.
    static Observables Notifications(const MarketStateViewModel& market) {
        // Each pointer shares ownership of the whole view model but points at the observable
        // inside it. Holding the list therefore keeps the view models alive after a promotion has
        // replaced them, and their handlers can still be counted.
        Observables notifications;
        for (const auto& [identity, viewModel] : market.AssistantsViewModels())
            notifications.emplace_back(viewModel, &viewModel->IsNotificationActive());
        for (const auto& [identity, viewModel] : market.GeneratorsViewModels())
            notifications.emplace_back(viewModel, &viewModel->IsNotificationActive());
        return notifications;
    }
    // Every observable the menu bar watches, as they are now.
    static Observables Watched() {
        // The order matters: count lists are compared position by position, and the promotion test
        // takes front() to be a notification of the current market. The lists stay comparable as
        // long as the numbers of assistants, generators and markets do not change.
        Observables watched = Notifications(CurrentMarket());
        for (const auto& [type, viewModel] : GameStateViewModel::MarketsViewModels()) {
            watched.push_back(viewModel->IsUnlocked());
            watched.push_back(viewModel->IsRevealed());
        }
        return watched;
    }
    static std::vector<size_t> Counts(const Observables& observables) {
        std::vector<size_t> counts;
        // One count for each observable and no sum, so a handler missing on one and doubled on
        // another cannot cancel out.
        for (const auto& observable : observables) counts.push_back(observable->ValueChanged.Count());
        return counts;
    }
    // Also the two static events of the tutorial's steps.
    static std::vector<size_t> HandlerCounts(const Observables& watched) {
        std::vector<size_t> counts = Counts(watched);
        // These events are static and outlive an interface, so a handler left on them would stay
        // behind after the bar is gone.
        counts.push_back(GameStateViewModel::FTUEUpgradesFinished().Count());
        counts.push_back(GameStateViewModel::FTUEMarketsFinished().Count());
        return counts;
    }

    // A badge's number, or "hidden".
    std::string Badge(const char* badge, const char* count) const {
        // Asks for the badge's own active flag and not whether it can be seen, so a badge that was
        // switched on under a hidden button is reported with its number.
        return Find(badge)->ActiveSelf() ? TextOf(count) : "hidden";
    }
    void DestroyMarketUI() {
        engine::Object::Destroy(Find("MarketUI"));
        // Destruction needs the step to take effect; the handler counts are read after it.
        h.Step();
    }
};

// One saved state and what the bar must show for it. The numbers are how many generators and
// assistants of the current market have a notification, and the badge strings are in the form
// Badge returns, a number or "hidden".
struct MenuCase {
    const char* name;
    Flags steps;
    int generators;
    int assistants;
    std::vector<MarketType> unrevealed;
    bool upgradesShown;
    std::string upgradesBadge;
    bool marketsShown;
    std::string marketsBadge;
};

class GameMenuStartTest : public GameMenuViewTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(GameMenuStartTest, ASceneStartShowsEachButtonOnceItsStepIsDoneAndItsBadgeOnlyThen) {
    const MenuCase& c = GetParam();
    // The whole state goes into the save before the interface is built, because the test is about
    // what the bar reads as it starts, with no change event to help it.
    SaveFlags(c.steps);
    NotifyInSave(MarketType::FruitOasis, c.generators, c.assistants);
    NotifyInSave(MarketType::Pizzeria, 2, 1);  // another market's notifications are not counted
    UnlockUnrevealedInSave(c.unrevealed);
    BuildMarketUI();
    EXPECT_EQ(Shown(UpgradesButton), c.upgradesShown);
    EXPECT_EQ(Badge(UpgradesBadge, UpgradesCount), c.upgradesBadge);
    EXPECT_EQ(Shown(MarketsButton), c.marketsShown);
    EXPECT_EQ(Badge(MarketsBadge, MarketsCount), c.marketsBadge);
    // The start must not log errors either, whichever step the save stands at.
    EXPECT_EQ(h.Log().Count(engine::LogLevel::Error), 0u);
}

constexpr MarketType Pizzeria = MarketType::Pizzeria;
constexpr MarketType Bakery = MarketType::Bakery;

// The flags go by position: the second is set while the upgrade step runs and the third once it is
// done, the fourth and fifth likewise for the markets step. Two generators and one assistant give
// "3", two unrevealed markets give "2". Early cases have something to count on purpose, to show
// that the step hides the badge and not a zero.
INSTANTIATE_TEST_SUITE_P(
    SavedSteps, GameMenuStartTest,
    ::testing::Values(
        MenuCase{"NewGame", {}, 2, 1, {Pizzeria}, false, "hidden", false, "hidden"},
        MenuCase{"MainTutorial", {true}, 2, 1, {Pizzeria}, false, "hidden", false, "hidden"},
        // The tutorial shows the button while its step runs; the count waits.
        MenuCase{"UpgradeStepRuns", {true, true}, 2, 1, {}, true, "hidden", false, "hidden"},
        MenuCase{"UpgradesDone", {true, false, true}, 2, 1, {Pizzeria}, true, "3", false, "hidden"},
        MenuCase{"MarketsStepRuns", {true, false, true, true}, 1, 0, {Pizzeria}, true, "1", true, "hidden"},
        MenuCase{"AllDone", {true, false, true, false, true}, 2, 1, {Pizzeria, Bakery}, true, "3", true, "2"},
        MenuCase{"AllDoneNothingNew", {true, false, true, false, true}, 0, 0, {}, true, "hidden", true, "hidden"}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return info.param.name; });

// Names both screens, the one the press must open and the one it must leave closed, so two swapped
// button actions would fail in both cases.
struct OpenCase {
    const char* name;
    const char* button;
    const char* opens;
    const char* staysClosed;
};

class MenuBarButtonTest : public GameMenuViewTest, public ::testing::WithParamInterface<OpenCase> {};

// The buttons' actions are set on the interface prefab.
TEST_P(MenuBarButtonTest, APressOpensItsScreenAndNoOther) {
    const OpenCase& c = GetParam();
    // With a step unfinished its button would be hidden and could not be pressed.
    FinishEveryStepInSave();
    BuildMarketUI();
    // Both screens must start closed, or the checks after the press would prove nothing.
    ASSERT_FALSE(Shown(c.opens));
    ASSERT_FALSE(Shown(c.staysClosed));
    Click(c.button);
    // Gives the screen time to come up before it is looked for.
    h.StepSeconds(0.3);
    EXPECT_TRUE(Visible(c.opens));
    EXPECT_FALSE(Shown(c.staysClosed));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MenuBarButtonTest,
    ::testing::Values(OpenCase{"Upgrades", UpgradesButton, "MarketUI/UpgradesScreen", "MarketUI/MarketsScreen"},
                      OpenCase{"Markets", MarketsButton, "MarketUI/MarketsScreen", "MarketUI/UpgradesScreen"}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

TEST_F(GameMenuViewTest, TheBadgesFollowTheirCountsAndAZeroHidesThem) {
    FinishEveryStepInSave();
    BuildMarketUI();
    auto& generators = CurrentMarket().GeneratorsViewModels();
    auto& assistants = CurrentMarket().AssistantsViewModels();
    // The test dereferences begin() of both collections, which needs an entry in each.
    ASSERT_GE(generators.Count(), 1u);
    ASSERT_GE(assistants.Count(), 1u);

    // No step follows the changes in this test: the badge has to be updated within the change
    // itself. Generators and assistants add up to one number, which goes 1, 2, 1 and then hides.
    generators.begin()->second->IsNotificationActive().SetValue(true);
    EXPECT_EQ(Badge(UpgradesBadge, UpgradesCount), "1");
    assistants.begin()->second->IsNotificationActive().SetValue(true);
    EXPECT_EQ(Badge(UpgradesBadge, UpgradesCount), "2");
    generators.begin()->second->ClearNotification();
    EXPECT_EQ(Badge(UpgradesBadge, UpgradesCount), "1");
    assistants.begin()->second->ClearNotification();
    EXPECT_EQ(Badge(UpgradesBadge, UpgradesCount), "hidden");

    // Unlocking adds a market to the count and revealing takes it off again.
    Market(Pizzeria).Unlock();
    EXPECT_EQ(Badge(MarketsBadge, MarketsCount), "1");
    Market(Bakery).Unlock();
    EXPECT_EQ(Badge(MarketsBadge, MarketsCount), "2");
    Market(Pizzeria).Reveal();
    EXPECT_EQ(Badge(MarketsBadge, MarketsCount), "1");
    Market(Bakery).Reveal();
    EXPECT_EQ(Badge(MarketsBadge, MarketsCount), "hidden");
}

TEST_F(GameMenuViewTest, TheUpgradeStepShowsItsHoleOverTheButtonAndTheBadgeComesWhenItEnds) {
    SaveFlags({true});
    NotifyInSave(MarketType::FruitOasis, 1, 0);
    BuildMarketUI();
    EXPECT_FALSE(Shown(UpgradesButton));
    int clicks = 0;
    // Added while the button is still hidden, so that the press below is counted at the button
    // itself and not judged by what it opens.
    ButtonAt(UpgradesButton)->onClick.AddListener([&] { ++clicks; });

    GameStateViewModel::FinishFTUE();  // the main tutorial ends: the tutorial starts the upgrade step
    ASSERT_TRUE(GameStateViewModel::UpgradeScreenFTUEInProgress());
    h.Step();
    EXPECT_TRUE(Visible(UpgradesButton));
    // The notification is in the save already, yet the badge has to wait for the step to end.
    EXPECT_EQ(Badge(UpgradesBadge, UpgradesCount), "hidden");
    EXPECT_EQ(PassThroughHole()->gameObject(), Find("MarketUI/FTUEOverlay/HoleButtonUpgrade"));
    // The hole has exactly the button's rectangle, so the overlay lets presses through there.
    EXPECT_EQ(PassThroughHole()->HoleRect(), RectOf(Find(UpgradesButton)));
    Click(UpgradesButton);  // through the overlay
    EXPECT_EQ(clicks, 1);

    Manager()->FinishUpgradeFTUE();  // the upgrades screen was shown
    EXPECT_TRUE(Visible(UpgradesButton));
    // No new notification is raised here; the end of the step alone must bring out the count that
    // was waiting.
    EXPECT_EQ(Badge(UpgradesBadge, UpgradesCount), "1");
}

TEST_F(GameMenuViewTest, BuyingTheNextMarketRunsTheMarketsStepWithoutABadgeWhichComesWhenTheStepEnds) {
    SaveFlags({true, false, true});
    // The upgrade step is done and the markets step has not begun, so the markets button starts
    // hidden.
    BuildMarketUI();
    EXPECT_FALSE(Shown(MarketsButton));

    // What the next-market gate does when it is paid for.
    Market(Pizzeria).Unlock();
    Manager()->StartMarketsFTUE(ConfigurationService::GetMarketConfiguration(Pizzeria).get());
    h.Step();
    EXPECT_TRUE(Visible(MarketsButton));
    // The market was unlocked before the step began, so the count is already one; the running step
    // is what hides it.
    EXPECT_EQ(Badge(MarketsBadge, MarketsCount), "hidden");
    EXPECT_EQ(PassThroughHole()->gameObject(), Find("MarketUI/FTUEOverlay/HoleMarkets"));
    EXPECT_EQ(PassThroughHole()->HoleRect(), RectOf(Find(MarketsButton)));

    Click(MarketsButton);  // through the overlay: the tutorial hears it and ends the step
    // The press is the whole trigger: it records the step as done, takes the overlay away and lets
    // the badge appear, all without a step of the clock.
    EXPECT_TRUE(Saved().MarketsFTUEDone);
    EXPECT_FALSE(Shown(Overlay));
    EXPECT_EQ(Badge(MarketsBadge, MarketsCount), "1");
    Market(Pizzeria).Reveal();
    EXPECT_EQ(Badge(MarketsBadge, MarketsCount), "hidden");
}

TEST_F(GameMenuViewTest, SwitchedOffAndOnAgainTheBarCatchesUpWithWhatChangedMeanwhile) {
    FinishEveryStepInSave();
    BuildMarketUI();
    // Taken while the bar is on, so the counts include its own handlers.
    const auto before = HandlerCounts(Watched());
    Find("MarketUI/MenuBar")->SetActive(false);
    Market(Pizzeria).Unlock();
    Find("MarketUI/MenuBar")->SetActive(true);
    // The unlock happened while the bar was off, so no event will tell it; it has to count again
    // when it is switched on.
    EXPECT_EQ(Badge(MarketsBadge, MarketsCount), "1");
    EXPECT_EQ(HandlerCounts(Watched()), before);  // subscribed once again, not twice
}

TEST_F(GameMenuViewTest, TheBarTakesItsHandlersOffTheVeryObservablesItWatched) {
    FinishEveryStepInSave();
    // Collected before the interface exists, which makes the counts a baseline without the bar.
    const auto watched = Watched();
    const auto before = HandlerCounts(watched);
    BuildMarketUI();
    // Proves that the bar did subscribe; otherwise the equal counts at the end could come from a
    // bar that watches nothing.
    EXPECT_NE(HandlerCounts(watched), before);
    DestroyMarketUI();
    EXPECT_EQ(HandlerCounts(watched), before);
}

TEST_F(GameMenuViewTest, AfterAPromotionReplacedTheMarketsObservablesTheOldOnesAreLeftClean) {
    FinishEveryStepInSave();
    // This list keeps the replaced view models alive, so their handlers can be counted after the
    // promotion and their values set at the end.
    const auto old = Watched();
    const auto before = HandlerCounts(old);
    BuildMarketUI();
    // Happens while the bar is up: it must leave the old observables and watch the new ones, and
    // then leave those too when it is destroyed.
    CurrentMarket().Promote();
    const auto promoted = Watched();
    ASSERT_NE(promoted.front(), old.front());  // the promotion made new view models

    DestroyMarketUI();
    EXPECT_EQ(HandlerCounts(old), before);
    EXPECT_EQ(HandlerCounts(promoted), before);  // as many observables, watched by the interface alone
    // Each value is flipped so that it really changes; a forgotten handler would now be called on
    // a destroyed bar.
    for (const auto& observable : old) observable->SetValue(!observable->Value());  // reaches nothing destroyed
}

// The new market becomes current before the old scene goes: the bar must not look for its handlers there.
TEST_F(GameMenuViewTest, TravellingToAnotherMarketLeavesTheFirstMarketsNotificationsClean) {
    FinishEveryStepInSave();
    // Just the notifications, without the static events or the markets' own flags, because the
    // next scene's bar watches those again and their counts would not return to the baseline.
    const auto fruitOasis = Notifications(CurrentMarket());
    const auto before = Counts(fruitOasis);
    h.LoadScene("FruitOasis");
    h.Step();
    // Makes sure the first scene's bar did subscribe before the journey is tested.
    ASSERT_NE(Counts(fruitOasis), before);

    // From here the current market is Pizzeria while the FruitOasis bar is still alive. Handlers
    // removed by way of the current market would be looked for on the wrong view models.
    GameStateViewModel::LoadMarket(Market(Pizzeria).Configuration());
    h.Step();  // the scene is replaced at the end of this frame
    ASSERT_EQ(h.Engine().ActiveSceneName(), "Pizzeria");
    EXPECT_EQ(Counts(fruitOasis), before);
    EXPECT_EQ(h.Log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(GameMenuViewTest, EveryButtonOfTheBarAndTheBuffColumnIsLargeEnoughToTouchAndClearOfTheOthers) {
    FinishEveryStepInSave();
    BuildMarketUI();
    // The casts give the list one element type, since the buffs are of different classes. All four
    // are shown so that the column is at its fullest when it is measured.
    for (Buff* buff : {static_cast<Buff*>(&GameStateViewModel::BuffsViewModel().DoubleMoneyBuff()),
                       static_cast<Buff*>(&GameStateViewModel::BuffsViewModel().ExtraCustomersBuff()),
                       static_cast<Buff*>(&GameStateViewModel::BuffsViewModel().PlayerSpeedBuff()),
                       static_cast<Buff*>(&GameStateViewModel::BuffsViewModel().AssistantsSpeedBuff())})
        buff->Show();
    // The buttons were shown without a step, so the layout has to be brought up to date before
    // their rectangles are read.
    h.Engine().System<engine::UiSystem>().RefreshLayout();
    std::vector<engine::Button*> buttons = Find("MarketUI/MenuBar")->GetComponentsInChildren<engine::Button>();
    for (engine::Button* button : Find("MarketUI/BuffButtons")->GetComponentsInChildren<engine::Button>())
        buttons.push_back(button);
    // Four on the bar, the two menu buttons and the two zoom buttons, and one for each of the four
    // buffs. The exact number keeps a button that was not collected from slipping through
    // unmeasured.
    ASSERT_EQ(buttons.size(), 8u);
    // 48 window pixels on the 540-pixel-wide window.
    constexpr float MinTouchTarget = 48.0f * 1080.0f / 540.0f;
    // The minimum comes to 48 * 1080 / 540 = 96 canvas units on each side.
    for (size_t i = 0; i < buttons.size(); ++i) {
        const engine::RectF rect = RectOf(buttons[i]->gameObject());
        EXPECT_GE(rect.width, MinTouchTarget) << buttons[i]->Name();
        EXPECT_GE(rect.height, MinTouchTarget) << buttons[i]->Name();
        // Starts behind i, so a pair is compared once and a button is not compared with itself.
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const engine::RectF other = RectOf(buttons[j]->gameObject());
            // Two rectangles are apart if one ends before the other begins on either axis. Shared
            // edges count as apart: a button from x 0 to 100 and one that begins at 100 pass.
            const bool apart = rect.x + rect.width <= other.x || other.x + other.width <= rect.x ||
                               rect.y + rect.height <= other.y || other.y + other.height <= rect.y;
            EXPECT_TRUE(apart) << buttons[i]->Name() << " and " << buttons[j]->Name();
        }
    }
}

TEST_F(GameMenuViewTest, TheZoomButtonsStepTheCameraInAndOut) {
    FinishEveryStepInSave();
    // The interface scene gets its camera from here, built first so that the manager exists when
    // the zoom buttons are pressed. The camera manager refers to the object it sits on by id 1.
    engine::SceneBuilder::Build(engine::Json::parse(R"({"objects": [
        {"id": 1, "name": "Main Camera", "components": [
          {"type": "FollowCamera", "orthographicSize": 13}, {"type": "CameraManager", "virtualCamera": 1}]}]})"),
                                "camera");
    BuildMarketUI();
    auto* rig = Find("Main Camera")->GetComponent<engine::FollowCamera>();

    Click("MarketUI/MenuBar/Zoom/ZoomInButton");
    // Time for the zoom to finish, so that the camera can be compared with its end value.
    h.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(CameraManager::Instance()->CurrentPlayerZoom(), CameraManager::CLOSEUP_ZOOM);
    EXPECT_FLOAT_EQ(rig->orthographicSize, CameraManager::CLOSEUP_ZOOM);
    // From the closest zoom two presses lead to the farthest. Each is given its own 0.6 s, so the
    // second starts from a camera at rest.
    for (int press = 0; press < 2; ++press) {
        Click("MarketUI/MenuBar/Zoom/ZoomOutButton");
        h.StepSeconds(0.6);
    }
    EXPECT_FLOAT_EQ(CameraManager::Instance()->CurrentPlayerZoom(), CameraManager::FAR_ZOOM);
    // The manager's value and the camera's own size are both checked: the first could change
    // without the camera following.
    EXPECT_FLOAT_EQ(rig->orthographicSize, CameraManager::FAR_ZOOM);
}

}  // namespace
}  // namespace game
