// The promotion dialog opened from a market's row in a shipped market: the two ranks, Promote, the two seconds
// before Continue, the answer by every way of closing, and the scene of the promoted market.
#include "game/UI/MarketsScreenTestSetup.h"

#include "engine/input/Input.h"

#include <string>
#include <vector>

namespace game {
namespace {

// Adds to the shared market setup a way to open the dialog from a row and to read ranks from the
// marks and the view models.
class PromoteMarketScreenViewTest : public MarketsScreenTestSetup {
protected:
    // Fruit Oasis is bought out and its reward claimed, so its row offers the promotion.
    void PlayReadyToPromote() {
        Prepare(BoughtOutSave, MarketType::FruitOasis);
        Play();
    }
    // Goes through the row's upgrade button, so the market must have a row whose button is shown
    // and interactable. The dialog's answer then goes to the row's own handler.
    void OpenFor(MarketType market) {
        Click(Row(market)->btnUpgrade);
        H().StepSeconds(0.3);  // the pop-in
    }
    // Counts the active marks; the tests expect rank 2 to show as two of them.
    static int MarksOn(const engine::Handle<MarketRankView>& view) {
        int on = 0;
        for (const auto& mark : view->rankVisuals) on += mark->ActiveSelf();
        return on;
    }
    static int32_t Rank(MarketType market) { return Market(market).CurrentRank()->Value(); }
};

TEST_F(PromoteMarketScreenViewTest, PromotingShowsBothRanksPromotesAtOnceAndOffersContinueTwoSecondsLater) {
    PlayReadyToPromote();
    OpenFor(MarketType::FruitOasis);
    PromoteMarketScreenView* dialog = Dialog();
    // The instance registered with the menu manager must be the one in the scene, as the checks
    // below look at the scene's dialog.
    ASSERT_EQ(MenuManager::Instance()->PromotedMarketScreenView(), dialog);
    EXPECT_TRUE(Open(dialog));
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Info, "PROMOTE, promoting from 1 to 2"));
    EXPECT_EQ(MarksOn(dialog->previousMarketRankView), 1);
    EXPECT_EQ(MarksOn(dialog->promotedMarketRankView), 2);
    EXPECT_TRUE(Shown(dialog->btnCancel));
    EXPECT_TRUE(Shown(dialog->btnPromote));
    EXPECT_FALSE(Shown(dialog->btnContinue));

    Click(dialog->btnPromote);
    EXPECT_FALSE(Shown(dialog->btnCancel));
    EXPECT_FALSE(Shown(dialog->btnPromote));
    // The rank rises with the Promote click, in the view model and the saved record alike, and
    // does not wait for Continue.
    EXPECT_EQ(Rank(MarketType::FruitOasis), 2);
    EXPECT_EQ(SaveGameService::SaveData()->Markets->At(MarketType::FruitOasis)->CurrentRank, 2);
    // Continue is still hidden at 1.9 s and shown at 1.9 + 0.2 = 2.1 s, which brackets the
    // two-second delay.
    H().StepSeconds(1.9);
    EXPECT_FALSE(Shown(dialog->btnContinue));
    H().StepSeconds(0.2);
    ASSERT_TRUE(Shown(dialog->btnContinue));

    Click(dialog->btnContinue);
    EXPECT_FALSE(Shown(dialog->btnContinue));
    // The frame lets the code awaiting the dialog receive its answer, log the new rank and request
    // the scene.
    H().Step();
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Info, "PROMOTE, new rank is: 2"));
    // The scene was loaded again at the end of that frame: the floor binds to the promoted market's new state.
    AfterSceneLoad();
    // The dialog pointer belongs to the scene that was replaced, so from here on objects are
    // looked up again.
    EXPECT_EQ(H().Engine().ActiveSceneName(), "FruitOasis");
    EXPECT_TRUE(Open(Screen()));
    EXPECT_EQ(MarksOn(Row(MarketType::FruitOasis)->marketRankView), 2);
    EXPECT_FALSE(Shown(Row(MarketType::FruitOasis)->btnUpgrade));  // starts over, not complete
    EXPECT_EQ(H().Log().Lines(engine::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(PromoteMarketScreenViewTest, CancelClosesTheDialogAndTheRowDoesNothingAndTheNextOpeningStartsOver) {
    PlayReadyToPromote();
    OpenFor(MarketType::FruitOasis);
    Click(Dialog()->btnCancel);
    H().StepSeconds(0.3);
    EXPECT_FALSE(Open(Dialog()));
    EXPECT_TRUE(Open(Screen()));
    EXPECT_EQ(Rank(MarketType::FruitOasis), 1);
    EXPECT_FALSE(H().Log().Contains("PROMOTE, new rank is"));

    // Opening again must bring back both buttons and must not be blocked by the answer already
    // given.
    OpenFor(MarketType::FruitOasis);
    EXPECT_TRUE(Open(Dialog()));
    EXPECT_TRUE(Shown(Dialog()->btnCancel));
    EXPECT_TRUE(Shown(Dialog()->btnPromote));
}

TEST_F(PromoteMarketScreenViewTest, ClosingByTheBackKeyOrTheCloseButtonAnswersWhetherTheMarketWasPromoted) {
    struct Case {
        const char* name;
        bool promoteFirst;
        bool backKey;
    };
    // Covers both ways of closing, each before and after Promote. PlayReadyToPromote builds a new
    // harness per case, so neither rank nor log carries over.
    for (const Case& c : {Case{"back key before Promote", false, true}, Case{"close button before Promote", false, false},
                          Case{"back key after Promote", true, true}, Case{"close button after Promote", true, false}}) {
        SCOPED_TRACE(c.name);
        PlayReadyToPromote();
        OpenFor(MarketType::FruitOasis);
        if (c.promoteFirst) Click(Dialog()->btnPromote);
        if (c.backKey) {
            engine::Input::PressBack();
        } else {
            Click(Dialog()->closeButton);
        }
        H().StepSeconds(0.3);
        // The row logs the new rank only after a yes, so the line's presence shows which answer
        // the dialog gave.
        EXPECT_EQ(H().Log().Contains("PROMOTE, new rank is: 2"), c.promoteFirst);
        EXPECT_EQ(Rank(MarketType::FruitOasis), c.promoteFirst ? 2 : 1);
        // The open states are compared just for the unpromoted cases, since a promotion leads on
        // to loading a scene.
        if (!c.promoteFirst) {
            EXPECT_FALSE(Open(Dialog()));
            EXPECT_EQ(Open(Screen()), !c.backKey);  // the back key closes every open popup, the button only the dialog
        }
        // Input is static and outlives the harness, so a back press must not reach the next case.
        engine::Input::Reset();
    }
}

TEST_F(PromoteMarketScreenViewTest, ASecondOpeningWhileOneIsPendingAnswersTheFirstNo) {
    PlayReadyToPromote();
    PromoteMarketScreenView* dialog = Dialog();
    // Calls the dialog directly instead of through the rows, to hold both tasks and see which one
    // is answered.
    engine::Task<bool> first = dialog->ShowAsync(GameStateViewModel::MarketsViewModels().At(MarketType::FruitOasis));
    engine::Task<bool> second = dialog->ShowAsync(GameStateViewModel::MarketsViewModels().At(MarketType::Pizzeria));
    H().Step();
    ASSERT_TRUE(first.IsCompleted());
    // Nothing was promoted, so the replaced wait ends with false, while the second stays open for
    // its own market.
    EXPECT_FALSE(first.Result());
    EXPECT_FALSE(second.IsCompleted());
}

// The game starts in Fruit Oasis and promotes Pizzeria, so the loaded scene must follow the
// promoted market and not the one being played.
TEST_F(PromoteMarketScreenViewTest, PromotingAnotherMarketEndsInThatMarketsScene) {
    PlayReadyToPromote();
    OpenFor(MarketType::Pizzeria);
    Click(Dialog()->btnPromote);
    H().StepSeconds(2.1);
    Click(Dialog()->btnContinue);
    H().Step();
    AfterSceneLoad();
    EXPECT_EQ(H().Engine().ActiveSceneName(), "Pizzeria");
    EXPECT_EQ(GameStateViewModel::CurrentMarket().Value()->MarketType(), MarketType::Pizzeria);
    EXPECT_EQ(Rank(MarketType::Pizzeria), 2);
    // The market left behind keeps its rank.
    EXPECT_EQ(Rank(MarketType::FruitOasis), 1);
    EXPECT_TRUE(Open(Screen()));
}

}  // namespace
}  // namespace game
