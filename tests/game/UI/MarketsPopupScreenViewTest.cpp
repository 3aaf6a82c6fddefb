// The markets screen in a shipped market: the menu manager's start sequence, the rows by market state, reveal,
// income with and without the rewarded ad, the countdown, the completion reward, travel and the scroll.
#include "game/UI/MarketsScreenTestSetup.h"

#include "game/SaveGame/SavedGameOnQuit.h"
#include "game/UI/MovingToMarketScreenView.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <chrono>
#include <string>
#include <vector>

namespace game {
namespace {

using namespace std::chrono_literals;

// Adds a ready-made starting point and currency readers to the shared markets screen setup. Tests
// that need a different save call Prepare and Play themselves and edit the records between the
// two.
class MarketsPopupScreenViewTest : public MarketsScreenTestSetup {
protected:
    // The bought-out save played in Fruit Oasis, every income due a minute ago.
    void PlayFruitOasis() {
        // The order matters: Prepare puts the save in place, the loop edits it, and Play starts
        // the market from the edited records.
        Prepare(BoughtOutSave, MarketType::FruitOasis);
        // Sixty seconds' worth of ticks is subtracted from the current time, so each market's
        // income is already collectable when the rows are built.
        for (auto& [type, record] : *SaveGameService::SaveData()->Markets)
            record->NextTimeToCollectIncome = DateTime::Now().Add(-DateTime::Duration(60 * DateTime::TicksPerSecond));
        Play();
    }
    // Reads the live balance on each call, so a test has to store the value it wants to compare
    // with before it acts.
    static int32_t Money() { return GameStateViewModel::GameStatePlayerViewModel().CurrentMoney().Value(); }
    static int32_t Gems() { return GameStateViewModel::GameStatePlayerViewModel().CurrentGems().Value(); }
};

TEST_F(MarketsPopupScreenViewTest, AMarketSceneOpensOnTheMarketsScreenOnlyOnceTheTutorialAndTheMarketsStepAreDone) {
    struct Case {
        const char* name;
        bool tutorialInProgress;
        bool marketsStepDone;
        bool opens;
    };
    // The screen opens when the tutorial is over and the markets step is done. Each of the first
    // two cases breaks one or both of these conditions.
    for (const Case& c : {Case{"tutorial running", true, true, false}, Case{"markets step ahead", false, false, false},
                          Case{"both done", false, true, true}}) {
        SCOPED_TRACE(c.name);
        // Each case prepares the save afresh, so flags set by the previous case do not carry over.
        Prepare(BoughtOutSave, MarketType::FruitOasis);
        SaveGameService::SaveData()->FTUEInProgress = c.tutorialInProgress;
        SaveGameService::SaveData()->MarketsFTUEDone = c.marketsStepDone;
        Play();
        EXPECT_EQ(Open(Screen()), c.opens);
        if (c.opens) {
            EXPECT_EQ(MarketsPopupScreenView::Instance(), Screen());
        }
        EXPECT_EQ(H().Log().Lines(engine::LogLevel::Error), std::vector<std::string>{});
    }
}

TEST_F(MarketsPopupScreenViewTest, EachRowShowsItsMarketsState) {
    PlayFruitOasis();
    // Later checks look rows up by market, so the full set of six is confirmed first.
    ASSERT_EQ(Screen()->Rows().size(), 6u);

    MarketPopupRowView* locked = Row(MarketType::Market6);
    EXPECT_TRUE(Shown(locked->lockedContent));
    EXPECT_FALSE(Shown(locked->unlockedContent));
    EXPECT_FALSE(Shown(locked->btnReveal));
    EXPECT_FALSE(locked->btnMarket->IsInteractable());
    EXPECT_EQ(locked->txtMarketName->text, "Candy Shop");

    // Bought through the Fish Dock's gate while the screen is open: the row follows when it is refreshed.
    Market(MarketType::Market6).Unlock();
    // Unlocking changes the market's state and not the row, so the row is refreshed by hand.
    locked->Refresh();
    // Bought and revealed are separate steps. A bought market keeps its locked look and gains the
    // reveal button, and the click on that button swaps the contents.
    EXPECT_TRUE(Shown(locked->lockedContent));
    EXPECT_TRUE(Shown(locked->btnReveal));
    EXPECT_TRUE(locked->btnMarket->IsInteractable());
    Click(locked->btnReveal);
    EXPECT_TRUE(Market(MarketType::Market6).IsRevealed()->Value());
    EXPECT_FALSE(Shown(locked->lockedContent));
    EXPECT_TRUE(Shown(locked->unlockedContent));
    EXPECT_FALSE(Shown(locked->btnReveal));

    MarketPopupRowView* here = Row(MarketType::FruitOasis);
    EXPECT_TRUE(Shown(here->youAreHereWidget));
    // The row of the market the player stands in has the marker in place of the travel button.
    EXPECT_FALSE(Shown(here->btnMarket));
    MarketPopupRowView* other = Row(MarketType::Bakery);
    EXPECT_FALSE(Shown(other->youAreHereWidget));
    EXPECT_TRUE(Shown(other->btnMarket));
    EXPECT_TRUE(other->btnMarket->IsInteractable());

    const MarketStateViewModel& bakery = Market(MarketType::Bakery);
    // The same argument fills both places, so a market that needs 40 points must read 40/40. The
    // slider checks below expect the same full state.
    EXPECT_EQ(other->completionProgressText->text, fmt::format("{0}/{0}", bakery.PointsToComplete()));
    EXPECT_FLOAT_EQ(other->completionProgressSlider->MaxValue(), static_cast<float>(bakery.PointsToComplete()));
    EXPECT_FLOAT_EQ(other->completionProgressSlider->Value(), static_cast<float>(bakery.PointsToComplete()));
    EXPECT_EQ(other->txtIncome->text, std::to_string(bakery.CurrentIncome()));
    EXPECT_TRUE(other->btnCollectIncome->IsInteractable());
    EXPECT_FALSE(Shown(other->notCollectableVisuals));
    EXPECT_EQ(H().Log().Lines(engine::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(MarketsPopupScreenViewTest, ThePromoteButtonAndTheRankMarksFollowTheRankAndTheReward) {
    Prepare(BoughtOutSave, MarketType::FruitOasis);
    // Ranks are written to the save before Play, because the rows take them from there when the
    // scene starts.
    Record(MarketType::Pizzeria).CurrentRank = 3;
    Record(MarketType::Bakery).CurrentRank = 2;
    Play();
    const auto marksOn = [](MarketPopupRowView* row) {
        int on = 0;
        // ActiveSelf adds 1 for a lit mark and 0 for a dark one, so the sum is the number of marks
        // shown.
        for (const auto& mark : row->marketRankView->rankVisuals) on += mark->ActiveSelf();
        return on;
    };
    // Promotion needs a complete market, a claimed reward and a rank below 3. The rows checked
    // here cover both the offered button and two reasons for hiding it.
    EXPECT_TRUE(Shown(Row(MarketType::FruitOasis)->btnUpgrade));  // rank 1, complete, claimed
    EXPECT_EQ(marksOn(Row(MarketType::FruitOasis)), 1);
    EXPECT_TRUE(Shown(Row(MarketType::Bakery)->btnUpgrade));
    EXPECT_EQ(marksOn(Row(MarketType::Bakery)), 2);
    EXPECT_FALSE(Shown(Row(MarketType::Pizzeria)->btnUpgrade));  // the highest rank
    EXPECT_EQ(marksOn(Row(MarketType::Pizzeria)), 3);
    EXPECT_FALSE(Shown(Row(MarketType::Market5)->btnUpgrade));  // its reward not claimed yet
}

TEST_F(MarketsPopupScreenViewTest, ARankViewShowsALowerRankAfterAHigherOne) {
    PlayFruitOasis();
    MarketRankView* view = Row(MarketType::FruitOasis)->marketRankView.Get();
    view->Initialize(3);
    // The same view is initialised again with a smaller rank, so it must switch marks off as well
    // as on. Going from 3 to 1 has to clear the second and third marks.
    view->Initialize(1);
    ASSERT_EQ(view->rankVisuals.size(), 3u);
    EXPECT_TRUE(view->rankVisuals[0]->ActiveSelf());
    EXPECT_FALSE(view->rankVisuals[1]->ActiveSelf());
    EXPECT_FALSE(view->rankVisuals[2]->ActiveSelf());
    // Rank 0 is accepted and leaves the first mark dark too.
    view->Initialize(0);
    EXPECT_FALSE(view->rankVisuals[0]->ActiveSelf());
}

TEST_F(MarketsPopupScreenViewTest, ARowWhoseMarketHasNoStateIsSkippedWithAnError) {
    Prepare(BoughtOutSave, MarketType::FruitOasis);
    // Removing the record before Play leaves a row in the prefab with no market state behind it.
    SaveGameService::SaveData()->Markets->Remove(MarketType::Market6);
    Play();
    EXPECT_TRUE(Open(Screen()));
    EXPECT_EQ(Screen()->Rows().size(), 5u);
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Error, "Markets screen: market Market6 has no state, its row is skipped"));
    // The skipped row's object still exists in the scene, so it has to be hidden as well as left
    // out of Rows.
    EXPECT_FALSE(H().Find("MarketRow_Market6")->ActiveSelf());
}

TEST_F(MarketsPopupScreenViewTest, CollectingPaysTheIncomeAtOnceAndStartsTheCountdownAfterTheFlyIn) {
    PlayFruitOasis();
    MarketPopupRowView* row = Row(MarketType::Pizzeria);
    // Income and balance are both read before the click, since collecting changes them.
    const int32_t income = Market(MarketType::Pizzeria).CurrentIncome();
    const int32_t before = Money();
    ASSERT_GT(income, 0);

    Click(row->btnCollectIncome);
    EXPECT_FALSE(Shown(row->btnCollectIncome));
    EXPECT_FALSE(Shown(row->btnX2));
    // The fly-in is scripted: the call is recorded and stays open until the test completes it,
    // which makes the moment between payment and landing observable.
    ASSERT_EQ(flyIns.calls, (std::vector<ScriptedFlyIns::Call>{{CurrencyType::Money, income}}));
    H().Step();
    // The balance already holds the income while the same amount counts as in flight. The fly-in
    // is a matter of display and does not decide the payment.
    EXPECT_EQ(Money(), before + income);
    EXPECT_EQ(CurrenciesParticleController::AmountInFlight(CurrencyType::Money), income);
    EXPECT_FALSE(Shown(row->txtTimeToCollectIncome));
    flyIns.CompleteNext();
    H().Step();
    // Completing the fly-in clears the amount in flight and must not credit the income a second
    // time.
    EXPECT_EQ(Money(), before + income);
    EXPECT_EQ(CurrenciesParticleController::AmountInFlight(CurrencyType::Money), 0);
    EXPECT_FALSE(Market(MarketType::Pizzeria).CanCollectIncome());
    EXPECT_TRUE(Shown(row->notCollectableVisuals));
    EXPECT_TRUE(Shown(row->txtTimeToCollectIncome));
    EXPECT_EQ(row->txtTimeToCollectIncome->text, "03:00:00");
    EXPECT_FALSE(Shown(row->btnCollectIncome));  // until the next scene
    // The plain button must not ask for an ad.
    EXPECT_EQ(ads.requests, 0);
}

TEST_F(MarketsPopupScreenViewTest, TheX2CollectionWaitsForTheAdWithBothButtonsOffAndPaysTwiceOnlyWhenGranted) {
    PlayFruitOasis();
    MarketPopupRowView* row = Row(MarketType::Bakery);
    const int32_t income = Market(MarketType::Bakery).CurrentIncome();
    const int32_t before = Money();

    Click(row->btnX2);
    ASSERT_EQ(ads.Pending(), 1u);
    // Both buttons go off while the ad is undecided, so neither a second request nor a plain
    // collection can start from the row.
    EXPECT_FALSE(row->btnCollectIncome->IsInteractable());
    EXPECT_FALSE(row->btnX2->IsInteractable());
    // A refused ad restores both buttons and leaves the money and the income as they were, so the
    // player can try again.
    ads.AnswerNext(false);
    H().Step();
    EXPECT_TRUE(row->btnCollectIncome->IsInteractable());
    EXPECT_TRUE(row->btnX2->IsInteractable());
    EXPECT_TRUE(flyIns.calls.empty());
    EXPECT_EQ(Money(), before);

    Click(row->btnX2);
    ads.AnswerNext(true);
    H().Step();
    // The doubled income arrives as one payment. With an income of 50 and a balance of 200 there
    // is a single call for 100 and the balance ends at 300.
    ASSERT_EQ(flyIns.calls, (std::vector<ScriptedFlyIns::Call>{{CurrencyType::Money, 2 * income}}));
    flyIns.CompleteNext();
    H().Step();
    EXPECT_EQ(Money(), before + 2 * income);
    EXPECT_TRUE(Shown(row->notCollectableVisuals));
    EXPECT_EQ(H().Log().Lines(engine::LogLevel::Error), std::vector<std::string>{});
}

// The row refreshes while the ad decides (its completion reward claimed meanwhile): neither collect button comes
// back before the answer, so the income cannot be taken once while the ad is still to pay it twice.
TEST_F(MarketsPopupScreenViewTest, ARefreshWhileTheX2AdIsPendingKeepsBothCollectButtonsOff) {
    PlayFruitOasis();
    // Market5 is used because its completion reward is still unclaimed in this save, which gives
    // the row a reason to refresh during the ad.
    MarketPopupRowView* row = Row(MarketType::Market5);
    const int32_t income = Market(MarketType::Market5).CurrentIncome();
    const int32_t before = Money();
    Click(row->btnX2);
    ASSERT_EQ(ads.Pending(), 1u);
    Click(row->marketProgressView->collectRewardButton);
    ASSERT_TRUE(Market(MarketType::Market5).RewardClaimed()->Value());
    EXPECT_FALSE(row->btnCollectIncome->IsInteractable());
    EXPECT_FALSE(row->btnX2->IsInteractable());

    ads.AnswerNext(true);
    H().Step();
    // The reward claimed in between is paid in gems, so the change in money is the doubled income
    // alone.
    EXPECT_EQ(Money(), before + 2 * income);
}

TEST_F(MarketsPopupScreenViewTest, AGrantedAdForIncomeCollectedMeanwhilePaysNothingMore) {
    PlayFruitOasis();
    MarketPopupRowView* row = Row(MarketType::Market4);
    Click(row->btnX2);
    // Collected through the market's state and not through the row, so the row's waiting request
    // knows nothing of it until the ad is answered.
    Market(MarketType::Market4).CollectIncome(1);
    // Read after the first collection, so the comparison below shows whether the granted ad adds
    // anything on top.
    const int32_t afterFirst = Money();
    ads.AnswerNext(true);
    H().Step();
    EXPECT_TRUE(flyIns.calls.empty());
    EXPECT_EQ(Money(), afterFirst);
    EXPECT_TRUE(Shown(row->notCollectableVisuals));
    EXPECT_EQ(H().Log().Lines(engine::LogLevel::Error), std::vector<std::string>{});
}

// Once the ad is granted (or the plain button pressed) the income is collected, whatever then happens to the
// scene or the game.
enum class Leaving { TravelDuringTheAd, TravelDuringTheFlyIn, GameEndsDuringTheFlyIn };

// The multiplier picks the button to press: 2 stands for the ad button and 1 for the plain one.
// The name becomes part of the test's name.
struct CollectCase {
    const char* name;
    int32_t multiplier;
    Leaving leaving;
};

class MarketsScreenCollectTest : public MarketsPopupScreenViewTest, public ::testing::WithParamInterface<CollectCase> {
protected:
    // Travelling back into the same market: the screen and its rows are built again.
    void Travel() {
        // Loading the scene destroys the old screen and rows, so pointers taken before this call
        // must not be used after it.
        H().LoadScene(ConfigurationService::GetMarketConfiguration(MarketType::FruitOasis)->Scene);
        AfterSceneLoad();
    }
};

TEST_P(MarketsScreenCollectTest, TheIncomeCollectedReachesTheSaveOnce) {
    const CollectCase& c = GetParam();
    PlayFruitOasis();
    SavedGameOnQuit saved;
    MarketPopupRowView* row = Row(MarketType::Pizzeria);
    // The debt is fixed before the click, while the income can still be collected. An income of 50
    // with multiplier 2 makes 100 owed.
    const int32_t owed = c.multiplier * Market(MarketType::Pizzeria).CurrentIncome();
    const int32_t before = Money();

    Click(c.multiplier == 2 ? row->btnX2 : row->btnCollectIncome);
    if (c.leaving == Leaving::TravelDuringTheAd) {
        // The ad is answered after the row that asked for it is gone. The payment must still
        // arrive, though no fly-in is started for it.
        Travel();
        ads.AnswerNext(true);
        H().Step();
        EXPECT_TRUE(flyIns.calls.empty()) << "nothing left to show it";
    } else {
        // The doubled cases need a granted ad before their fly-in can begin; the plain ones start
        // it at the click.
        if (c.multiplier == 2) {
            ads.AnswerNext(true);
            H().Step();
        }
        ASSERT_EQ(flyIns.Pending(), 1u);
        if (c.leaving == Leaving::TravelDuringTheFlyIn) {
            Travel();
        } else {
            const auto onQuit = saved.AsTheGameEnds();
            // The save taken at this moment already holds the income although the fly-in has not
            // finished, so quitting loses nothing.
            EXPECT_EQ(onQuit->Player->CurrentMoney, before + owed);
            // The next collection time must be saved along with the money. Otherwise the income
            // could be collected again after a restart.
            EXPECT_GT(onQuit->Markets->At(MarketType::Pizzeria)->NextTimeToCollectIncome, DateTime::Now());
        }
        // In the travel case this completes a fly-in whose row has been destroyed, which must
        // neither fail nor pay again.
        flyIns.CompleteNext();
        H().Step(2);
    }
    EXPECT_EQ(Money(), before + owed);
    EXPECT_FALSE(Market(MarketType::Pizzeria).CanCollectIncome());
    // Checked once more after everything has settled, so that a late second payment would show in
    // the save as well as in the live balance.
    EXPECT_EQ(saved.AsTheGameEnds()->Player->CurrentMoney, before + owed);
    EXPECT_EQ(H().Log().Lines(engine::LogLevel::Error), std::vector<std::string>{});
}

// Leaving during the ad appears with multiplier 2 alone, since plain collection has no ad.
// GoogleTest requires the generated names to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Moments, MarketsScreenCollectTest,
    ::testing::Values(CollectCase{"TravelDuringTheFlyIn", 1, Leaving::TravelDuringTheFlyIn},
                      CollectCase{"GameEndsDuringTheFlyIn", 1, Leaving::GameEndsDuringTheFlyIn},
                      CollectCase{"DoubledThenTravelDuringTheAd", 2, Leaving::TravelDuringTheAd},
                      CollectCase{"DoubledThenTravelDuringTheFlyIn", 2, Leaving::TravelDuringTheFlyIn},
                      CollectCase{"DoubledThenGameEndsDuringTheFlyIn", 2, Leaving::GameEndsDuringTheFlyIn}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MarketsPopupScreenViewTest, TheCountdownReadsEveryHourOfTheWaitThenMinutesAndSeconds) {
    // Converts seconds to whole ticks, so fractions such as 7.9 can be given; the cast drops what
    // is smaller than a tick.
    const auto seconds = [](double s) { return DateTime::Duration(static_cast<int64_t>(s * DateTime::TicksPerSecond)); };
    struct Case {
        DateTime::Duration left;
        const char* text;
    };
    // Parts of a second are cut off, not rounded, so 7.9 reads 07. Hours run past 24 without
    // turning into days, and a time already past reads as zero instead of a negative number.
    for (const Case& c : {Case{seconds(3 * 3600), "03:00:00"}, Case{seconds(2 * 3600 + 59 * 60 + 7.9), "02:59:07"},
                          Case{seconds(26 * 3600), "26:00:00"}, Case{seconds(0), "00:00:00"},
                          Case{seconds(-5), "00:00:00"}, Case{seconds(-3 * 3600), "00:00:00"}})
        EXPECT_EQ(MarketPopupRowView::FormatTimeToCollectIncome(c.left), c.text) << c.text;

    // The device clock set back a day: the row shows the whole wait, not the hours of its last day.
    Prepare(BoughtOutSave, MarketType::FruitOasis);
    // A wait longer than a day goes through the save here, so the row itself is checked and not
    // just the formatting function.
    Record(MarketType::Pizzeria).NextTimeToCollectIncome = DateTime::Now().AddHours(26.0);
    Play();
    EXPECT_EQ(Row(MarketType::Pizzeria)->txtTimeToCollectIncome->text, "26:00:00");
    EXPECT_TRUE(Shown(Row(MarketType::Pizzeria)->notCollectableVisuals));
    EXPECT_FALSE(Row(MarketType::Pizzeria)->btnCollectIncome->IsInteractable());
    EXPECT_FALSE(Row(MarketType::Pizzeria)->btnX2->IsInteractable());
}

TEST_F(MarketsPopupScreenViewTest, TheCompletionRewardIsClaimedAndCreditedAtOnceAndShownByTheFlyIn) {
    PlayFruitOasis();
    MarketPopupRowView* row = Row(MarketType::Market5);
    MarketProgressView* progress = row->marketProgressView.Get();
    // The test depends on this save holding a complete but unclaimed Market5; without that the
    // click below would have nothing to claim.
    ASSERT_TRUE(Shown(progress->claimableVisuals));
    EXPECT_FALSE(Shown(progress->claimedVisuals));
    EXPECT_FALSE(Shown(row->btnUpgrade));
    const int32_t gems = Gems();

    Click(progress->collectRewardButton);
    EXPECT_TRUE(Market(MarketType::Market5).RewardClaimed()->Value());
    // The gems are credited within the click, before any frame is stepped and while the fly-in is
    // still open.
    EXPECT_EQ(Gems(), gems + 100);
    EXPECT_FALSE(Shown(progress->claimableVisuals));
    EXPECT_TRUE(Shown(progress->claimedVisuals));
    EXPECT_TRUE(Shown(row->btnUpgrade));
    EXPECT_EQ(flyIns.calls, (std::vector<ScriptedFlyIns::Call>{{CurrencyType::Gem, 100}}));
    flyIns.CompleteNext();
    H().Step();
    EXPECT_EQ(Gems(), gems + 100);

    // Claimed, or not complete: the button does nothing.
    progress->collectRewardButton->onClick.Invoke();
    // The handler is called directly for a market that is not complete, so it has to check the
    // state itself and not rely on its button being hidden. Forget drops the returned task.
    Row(MarketType::Market6)->marketProgressView->OnCollectRewardButtonClicked().Forget();
    EXPECT_EQ(Gems(), gems + 100);
    EXPECT_FALSE(Market(MarketType::Market6).RewardClaimed()->Value());
    EXPECT_EQ(flyIns.calls.size(), 1u);
}

TEST_F(MarketsPopupScreenViewTest, TravellingShowsTheMovingScreenForTwoSecondsThenTheOtherMarketOpensOnTheScreen) {
    PlayFruitOasis();
    Click(Row(MarketType::Bakery)->btnMarket);
    auto* moving = H().Find("MarketUI/MovingToMarketScreen")->GetComponent<MovingToMarketScreenView>();
    EXPECT_EQ(MenuManager::Instance()->MovingToMarketScreenView(), moving);
    EXPECT_TRUE(Open(moving));
    // The two steps bracket the delay: at 1.9 seconds the old market is still active, and at 2.1
    // in total the new one must be.
    H().StepSeconds(1.9);
    EXPECT_EQ(H().Engine().ActiveSceneName(), "FruitOasis");
    H().StepSeconds(0.2);
    EXPECT_EQ(H().Engine().ActiveSceneName(), "Bakery");
    EXPECT_EQ(GameStateViewModel::CurrentMarket().Value()->MarketType(), MarketType::Bakery);
    AfterSceneLoad();
    EXPECT_TRUE(Open(Screen()));
    EXPECT_TRUE(Shown(Row(MarketType::Bakery)->youAreHereWidget));
    // The moving screen is looked up again because the earlier pointer belonged to the scene that
    // was left.
    EXPECT_FALSE(Open(H().Find("MarketUI/MovingToMarketScreen")->GetComponent<MovingToMarketScreenView>()));
}

// Candy Shop bought in Fish Dock and gone to with its Go, not its Reveal!: the market the player stands in is
// revealed, so its row offers neither the reveal nor the locked content, and the menu bar no longer counts it.
TEST_F(MarketsPopupScreenViewTest, GoingToABoughtMarketBeforeRevealingItRevealsIt) {
    Prepare(BoughtOutSave, MarketType::Market5);
    // The purchase is recorded in two places, in the selling market's data about its next market
    // and in the bought market's own record. Both are set so that the save is consistent.
    Record(MarketType::Market5).NextMarketData->IsUnlocked = true;
    Record(MarketType::Market5).NextMarketData->UnlockMoneyLeft = 0;
    Record(MarketType::Market6).IsUnlocked = true;
    Play();
    SavedGameOnQuit saved;
    // Finds the badge anew on each call, as the scene changes between the two uses.
    const auto marketsBadgeShown = [&] { return H().Find("MarketUI/MenuBar/MarketsButton/Badge")->ActiveSelf(); };
    MarketPopupRowView* candyShop = Row(MarketType::Market6);
    ASSERT_TRUE(Shown(candyShop->btnReveal));
    ASSERT_TRUE(marketsBadgeShown());

    Click(candyShop->btnMarket);
    H().StepSeconds(2.1);
    ASSERT_EQ(H().Engine().ActiveSceneName(), "Market6");
    AfterSceneLoad();
    ASSERT_TRUE(Open(Screen()));
    // The row from before the journey went with its scene, so it is fetched again from the new
    // screen.
    candyShop = Row(MarketType::Market6);
    EXPECT_TRUE(Market(MarketType::Market6).IsRevealed()->Value());
    EXPECT_TRUE(Shown(candyShop->youAreHereWidget));
    EXPECT_FALSE(Shown(candyShop->btnReveal));
    EXPECT_FALSE(Shown(candyShop->lockedContent));
    EXPECT_TRUE(Shown(candyShop->unlockedContent));
    EXPECT_FALSE(marketsBadgeShown());
    // The reveal has to reach the save too, or the reveal button would return with the next start.
    EXPECT_TRUE(saved.AsTheGameEnds()->Markets->At(MarketType::Market6)->IsRevealed);
    EXPECT_EQ(H().Log().Lines(engine::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(MarketsPopupScreenViewTest, TheCurrentMarketsRowClosesTheScreen) {
    PlayFruitOasis();
    // This row hides its travel button, so the handler is called directly instead of through a
    // click.
    Row(MarketType::FruitOasis)->OnMarketButtonClicked();
    H().StepSeconds(0.3);
    EXPECT_FALSE(Open(Screen()));
    EXPECT_EQ(H().Engine().ActiveSceneName(), "FruitOasis");
}

TEST_F(MarketsPopupScreenViewTest, ScrollingPutsTheMarketSecondFromTheListsFootWhileTheListCoversItsView) {
    PlayFruitOasis();
    MarketsPopupScreenView* screen = Screen();
    auto* content = screen->content.Get();
    const float row = screen->Rows().front()->GetComponent<engine::RectTransform>()->Size().y;
    // The distance between the tops of two neighbouring rows: a height of 180 with a spacing of 20
    // would give 200.
    const float step = row + content->GetComponent<engine::VerticalLayoutGroup>()->spacing;
    const engine::RectF view = content->ParentPlacement().layout;
    const auto coversView = [&] {
        const engine::RectF list = content->LayoutRectIn(view);
        // The list must reach both edges of its view, within 0.01 for float rounding. A gap at
        // either end makes this false.
        return list.y <= view.y + 0.01f && list.y + list.height >= view.y + view.height - 0.01f;
    };
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0.0f);  // Fruit Oasis, at the foot

    int index = 0;
    for (const auto& [type, market] : GameStateViewModel::MarketsViewModels()) {
        SCOPED_TRACE(EnumToString(type));
        screen->ScrollToMarket(*market);
        EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0.0f);
        EXPECT_TRUE(coversView());
        // With a step of 200 the formula gives 200 for the first market, 0 for the second and -200
        // for the third, which leaves one row below the chosen one.
        const float formula = -static_cast<float>(index - 1) * step;
        // The furthest the list can move down before its top edge drops below the view's. A view
        // of 1000 and a list of 1200 give -200.
        const float lowest = view.height - content->Size().y;
        // The exact position is demanded where the formula lies between the two limits. Outside
        // them the list must stop at a limit, which the checks for the first and last market
        // confirm.
        if (formula <= 0.0f && formula >= lowest) {
            EXPECT_FLOAT_EQ(content->anchoredPosition.y, formula);
        }
        // The formula for the first market would leave a gap under it, and for the last one a gap over it.
        if (index == 0) {
            EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0.0f);
        }
        if (index == 5) {
            EXPECT_FLOAT_EQ(content->anchoredPosition.y, lowest);
        }
        ++index;
    }
    // Scrolling back from the last market shows that the position depends on the market asked for
    // and not on where the list stood before.
    screen->ScrollToMarket(Market(MarketType::Bakery));
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, -step);
}

}  // namespace
}  // namespace game
