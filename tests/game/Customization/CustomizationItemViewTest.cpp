/*
 * Clicks shop tiles and follows each click through to the worn mark, the price, the save and the
 * log. A click on an owned item wears it, one on a priced item tries to buy it with money or by
 * watching ads, and a completed purchase also puts the item on. Ad answers are scripted: a click
 * leaves a request open until the test answers it, which lets tests switch tabs or replace the
 * scene in between. Saved state is set up before the shop opens, and the worn hat is set for every
 * test in the fixture constructor.
 */
#include "game/Customization/CustomizationItemView.h"

#include "game/Customization/ShopTestSetup.h"

#include "engine/tasks/TaskCompletionSource.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace game {
namespace {

class CustomizationItemViewTest : public ShopTestSetup {
protected:
    CustomizationItemViewTest() { Saved().Player->EquippedHat = "hat_1_straw"; }

    // Counts info lines since the log was last cleared, so the result is cumulative over several
    // clicks in one test.
    size_t LinesWith(const std::string& text) const {
        size_t count = 0;
        for (const std::string& line : h.Log().Lines(engine::LogLevel::Info))
            if (line.find(text) != std::string::npos) ++count;
        return count;
    }
    // Fires the button's click event directly, without going through pointer input.
    void SelectTab(const std::string& tab) {
        h.Find("Canvas/Tabs/" + tab)->GetComponent<engine::Button>()->onClick.Invoke();
    }
    static std::string Progress(const CustomizationItemView* tile) {
        return tile->rewardedVideoCostView->txtProgress->text;
    }
};

TEST_F(CustomizationItemViewTest, AWornHatOwnedByDefaultShowsNoPriceAndIgnoresClicks) {
    OpenShop();
    CustomizationItemView* straw = Tile("Hats", "hat_1_straw");
    EXPECT_TRUE(Worn(straw));
    EXPECT_FALSE(PriceShown(straw));

    // Clicking the hat already worn must not take it off, start a purchase or send an analytics
    // event.
    Click(straw);
    EXPECT_TRUE(Worn(straw));
    EXPECT_EQ(Player().CustomizationViewModel().EquippedHat.Value(), "hat_1_straw");
    EXPECT_EQ(LinesWith("Trying to buy"), 0u);
    EXPECT_TRUE(analytics.events.empty());
}

TEST_F(CustomizationItemViewTest, AnOwnedSkinIsWornByAClickAndTheMarkMovesToIt) {
    // Ownership is written to the save before the shop opens, so the fox tile starts without a
    // price and a click wears it at once.
    Saved().CustomizationItems->At("skin_2_fox")->IsOwned = true;
    OpenShop();
    SelectTab("TabSkins");
    CustomizationItemView* classic = Tile("Skins", "skin_1_classic");  // worn from the start, owned by default
    CustomizationItemView* fox = Tile("Skins", "skin_2_fox");
    EXPECT_TRUE(Worn(classic));
    EXPECT_FALSE(Worn(fox));
    EXPECT_FALSE(PriceShown(fox));

    Click(fox);
    EXPECT_EQ(Saved().Player->EquippedSkin, "skin_2_fox");
    EXPECT_TRUE(Worn(fox));
    EXPECT_FALSE(Worn(classic));
    // Hats and skins are worn independently, so changing the skin must leave the hat's mark alone.
    SelectTab("TabHats");
    EXPECT_TRUE(Worn(Tile("Hats", "hat_1_straw")));  // the worn hat keeps its mark
    EXPECT_EQ(LinesWith("Trying to buy"), 0u);
}

// The player's money before the click and whether it should buy the cap, which costs 500.
struct MoneyCase {
    int32_t money;
    bool bought;
};

class CustomizationItemViewMoneyTest : public CustomizationItemViewTest,
                                       public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(CustomizationItemViewMoneyTest, AMoneyPriceIsBoughtAndWornWhenTheMoneyCoversIt) {
    const MoneyCase c = GetParam();
    Saved().Player->CurrentMoney = c.money;
    OpenShop();
    // Drops what opening the shop logged, so the counts below cover the clicks alone.
    h.Log().Clear();
    CustomizationItemView* cap = Tile("Hats", "hat_2_cap");
    ASSERT_TRUE(cap->currencyCostView->gameObject()->ActiveSelf());

    Click(cap);
    EXPECT_EQ(LinesWith("Trying to buy hat_2_cap"), 1u);
    EXPECT_EQ(LinesWith("Bought hat_2_cap"), c.bought ? 1u : 0u);
    EXPECT_EQ(PriceShown(cap), !c.bought);
    EXPECT_EQ(Worn(cap), c.bought);
    EXPECT_EQ(Worn(Tile("Hats", "hat_1_straw")), !c.bought);
    EXPECT_EQ(Saved().Player->EquippedHat, c.bought ? "hat_2_cap" : "hat_1_straw");
    // With 500 the price takes everything and leaves 0; with 499 the refused purchase must not
    // take a part of it.
    EXPECT_EQ(Saved().Player->CurrentMoney, c.bought ? 0 : c.money);
    EXPECT_EQ(Saved().CustomizationItems->At("hat_2_cap")->IsOwned, c.bought);

    // Once bought it is an owned and worn hat: a second click changes nothing.
    Click(cap);
    // The refused buyer tries again, which makes two attempts. For the owner the second click is
    // no purchase, so the count stays at one.
    EXPECT_EQ(LinesWith("Trying to buy hat_2_cap"), c.bought ? 1u : 2u);
    EXPECT_EQ(Worn(cap), c.bought);
}

INSTANTIATE_TEST_SUITE_P(ExactlyEnoughOrOneShort, CustomizationItemViewMoneyTest,
                         ::testing::Values(MoneyCase{500, true}, MoneyCase{499, false}));

TEST_F(CustomizationItemViewTest, AnAdPriceCountsEachWatchedVideoAndIgnoresClicksWhileOneIsShowing) {
    // One of the three videos is already watched, so two more completed ones buy the crown.
    Saved().CustomizationItems->At("hat_3_crown")->CurrentProgress = 1;
    OpenShop();
    CustomizationItemView* crown = Tile("Hats", "hat_3_crown");
    ASSERT_TRUE(crown->rewardedVideoCostView->gameObject()->ActiveSelf());
    EXPECT_EQ(Progress(crown), "1/3");

    Click(crown);
    Click(crown);  // the first video is still showing
    EXPECT_EQ(ads.requests, 1);
    EXPECT_EQ(LinesWith("Trying to buy hat_3_crown"), 1u);
    ads.AnswerNext(true);
    // The answer is followed by a step, so that the tile has taken it in before it is read.
    h.Step();
    EXPECT_EQ(Progress(crown), "2/3");
    EXPECT_TRUE(PriceShown(crown));
    EXPECT_FALSE(Worn(crown));
    EXPECT_EQ(Saved().Player->EquippedHat, "hat_1_straw");

    Click(crown);
    // A skipped video uses up a request but adds no progress, and the tile must accept the next
    // click.
    ads.AnswerNext(false);  // skipped
    h.Step();
    EXPECT_EQ(Progress(crown), "2/3");

    Click(crown);
    ads.AnswerNext(true);
    h.Step();
    // Four clicks made three requests, as the second click was ignored. Progress went 1, 2, 2, 3,
    // and the last step both bought the crown and put it on.
    EXPECT_EQ(ads.requests, 3);
    EXPECT_EQ(LinesWith("Bought hat_3_crown"), 1u);
    EXPECT_FALSE(PriceShown(crown));
    EXPECT_TRUE(Worn(crown));
    EXPECT_FALSE(Worn(Tile("Hats", "hat_1_straw")));
    EXPECT_EQ(Saved().Player->EquippedHat, "hat_3_crown");
    EXPECT_TRUE(Saved().CustomizationItems->At("hat_3_crown")->IsOwned);
}

TEST_F(CustomizationItemViewTest, AHatBoughtWhileTheHatsWereHiddenIsTheOnlyOneMarkedWhenTheyShowAgain) {
    // Two of three videos are watched, so the single answer below completes the purchase while the
    // skins tab is open.
    Saved().CustomizationItems->At("hat_3_crown")->CurrentProgress = 2;
    OpenShop();
    Click(Tile("Hats", "hat_3_crown"));
    SelectTab("TabSkins");
    ads.AnswerNext(true);
    h.Step();
    ASSERT_EQ(Saved().Player->EquippedHat, "hat_3_crown");

    // The worn hat changed while these tiles were hidden. Showing them again must clear the straw
    // hat's old mark as well as set the crown's.
    SelectTab("TabHats");
    EXPECT_TRUE(Worn(Tile("Hats", "hat_3_crown")));
    EXPECT_FALSE(Worn(Tile("Hats", "hat_1_straw")));
}

TEST_F(CustomizationItemViewTest, AFailedAdIsLoggedAndTheTileTakesClicksAgain) {
    OpenShop();
    CustomizationItemView* crown = Tile("Hats", "hat_3_crown");
    // The request returns a task that has already failed, so the error is expected in the log
    // right after the click, without a step.
    AdsManager::SetRewardedAdRequest([] {
        engine::TaskCompletionSource<bool> failed;
        failed.SetException(std::make_exception_ptr(std::runtime_error("no connection")));
        return failed.GetTask();
    });
    Click(crown);
    EXPECT_TRUE(h.Log().Contains(engine::LogLevel::Error, "no connection"));

    // Creating this object replaces the failing request, and its own count shows that the second
    // click reached it. A tile still waiting for the failed ad would have ignored that click.
    ScriptedAds answered;
    Click(crown);
    EXPECT_EQ(answered.requests, 1);
    EXPECT_EQ(LinesWith("Trying to buy hat_3_crown"), 2u);
}

TEST_F(CustomizationItemViewTest, AVideoThatEndsAfterTheSceneWasReplacedCountsButTouchesNoTile) {
    OpenShop();
    Click(Tile("Hats", "hat_3_crown"));
    // The tile that asked for the video goes away with its scene while the request is still open.
    h.LoadScene("Shop");  // travelling while the video plays
    ads.AnswerNext(true);
    h.Step();
    EXPECT_EQ(Saved().CustomizationItems->At("hat_3_crown")->CurrentProgress, 1);
    // The lookup finds the new scene's tile. The video counts in the save, from 0 to 1, and shows
    // there, but 1 of 3 is no purchase.
    EXPECT_EQ(Progress(Tile("Hats", "hat_3_crown")), "1/3");
    EXPECT_EQ(LinesWith("Bought"), 0u);
    // An attempt by the finished request to update its old tile would be expected to show up here
    // as an error.
    EXPECT_EQ(h.Log().Lines(engine::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(CustomizationItemViewTest, TheTicketMarkFollowsTheTicketsAlsoWhileTheHatsAreHidden) {
    OpenShop();
    engine::GameObject* ticket = Tile("Hats", "hat_3_crown")->rewardedVideoCostView->hasTicketsObject.Get();
    EXPECT_FALSE(ticket->ActiveSelf());
    Player().AddCurrentAdTickets(1);
    EXPECT_TRUE(ticket->ActiveSelf());

    SelectTab("TabSkins");
    // The whole grid is inactive now, so the checks below read the mark's own flag, which can
    // change under a hidden parent.
    ASSERT_FALSE(h.Find("Canvas/Hats")->ActiveInHierarchy());
    // Taking back the one ticket must hide the mark at once, so that it is already right when the
    // tab is shown again.
    Player().SubstractCurrentAdTickets(1);
    EXPECT_FALSE(ticket->ActiveSelf());
    Player().AddCurrentAdTickets(2);
    EXPECT_TRUE(ticket->ActiveSelf());
}

}  // namespace
}  // namespace game
