// The shipped market scenes carry the ad layer: the four managers (one for the whole run, made after the launch
// has counted the session), the money button and the timed interstitial on the market interface.
#include "game/Content/ShippedContent.h"
#include "game/Monetization/AdsManager.h"
#include "game/Monetization/BannerAdManager.h"
#include "game/Monetization/ButtonAdView.h"
#include "game/Monetization/InterstitialAdsManager.h"
#include "game/Monetization/InterstitialView.h"
#include "game/Monetization/RewardVideoManager.h"

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/ads/AdService.h"
#include "engine/render/Fonts.h"
#include "engine/ui/RectTransform.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace game::content {
namespace {

// Silences stderr and audio in the constructor, so both are set before a test body creates its
// harness. The log switch is static and outlives the test, which is why the destructor turns it
// back on.
class MarketAdsContent : public ShippedContent {
protected:
    MarketAdsContent() {
        engine::Log::SetStderrEnabled(false);
        engine::Audio::UseSilent();
    }
    ~MarketAdsContent() override { engine::Log::SetStderrEnabled(true); }

    // Counts over the service's whole call list, so the result covers all scenes loaded so far in
    // the run and not just the current one.
    static size_t Count(engine::AdService& service, engine::AdRequest kind) {
        return static_cast<size_t>(std::ranges::count_if(service.Calls(), [&](const auto& c) { return c.request == kind; }));
    }
};

TEST_F(MarketAdsContent, TheSecondSessionsBannerIsAskedForAndTheManagersStayOneThroughEveryMarket) {
    harness::Harness h;
    PlayNewGameIn(MarketType::FruitOasis);
    SaveGameService::SaveData()->FTUEInProgress = false;
    SaveGameService::SaveData()->SessionCount = 1;  // an earlier run
    // Raises the count from 1 to 2, and must run before the first LoadScene because the managers
    // are made with the scene and need the session already counted.
    GameStateViewModel::StartSession();  // as the launch does before it loads the market: the second session
    // Stops the test here if forced ads are not due, as the banner expectations at the end would
    // then fail for a reason that has nothing to do with the scenes.
    ASSERT_TRUE(GameStateViewModel::ShouldShowForcedAds());
    engine::AdService& service = h.Engine().System<engine::AdService>();
    for (const auto* market : Markets()) {
        SCOPED_TRACE(market->Name);
        h.LoadScene(market->Scene);
        h.Step(4);
        // Checked in each market after a few frames: the next scene brings its own managers, and
        // by now no second copy may be left beside the surviving one.
        EXPECT_EQ(h.Engine().FindObjectsOfType<AdsManager>().size(), 1u);
        EXPECT_EQ(h.Engine().FindObjectsOfType<RewardVideoManager>().size(), 1u);
        EXPECT_EQ(h.Engine().FindObjectsOfType<BannerAdManager>().size(), 1u);
        EXPECT_EQ(h.Engine().FindObjectsOfType<InterstitialAdsManager>().size(), 1u);
        EXPECT_EQ(h.Engine().FindObjectsOfType<ButtonAdView>().size(), 1u);
        EXPECT_EQ(h.Engine().FindObjectsOfType<InterstitialView>().size(), 1u);
    }
    // Asked once after the loop, so a manager that initialises again or requests another banner in
    // a later market makes the count 2 and fails.
    EXPECT_EQ(Count(service, engine::AdRequest::Initialize), 1u);
    EXPECT_EQ(Count(service, engine::AdRequest::LoadBanner), 1u);
    EXPECT_TRUE(service.IsBannerShown());
}

// Takes the highest unlock price of all markets, turns it into the reward text and compares the
// measured text with the box of the button's label. A dearer object added to the content is picked
// up without touching the test.
TEST_F(MarketAdsContent, TheDearestRewardOfTheGameFitsTheMoneyButton) {
    int32_t dearest = 0;
    auto consider = [&](const MarketUnlockableObjectConfiguration& object) {
        dearest = std::max(dearest, object.UnlockPrice);
    };
    for (const auto* market : Markets()) {
        consider(market->CashRegisterConfiguration);
        for (const auto& [identity, shelf] : market->ShelvesConfigurations) consider(shelf);
        for (const auto& [identity, generator] : market->GeneratorsConfigurations) consider(generator);
        for (const auto& [identity, assistant] : market->AssistantsConfigurations) consider(assistant);
    }
    // Goes through the button's own RewardFor, so the measured text follows the formula if that
    // changes.
    const std::string text = "+" + std::to_string(ButtonAdView::RewardFor(dearest, 3));

    harness::Harness h;
    PlayNewGameIn(MarketType::FruitOasis);
    h.LoadScene("FruitOasis");
    h.Step();
    const ButtonAdView* view = h.Engine().FindObjectOfType<ButtonAdView>(true);
    ASSERT_NE(view, nullptr);
    const engine::Text& amount = *view->txt;
    // Measure takes a whole font size, hence the rounding; size and weight come from the shipped
    // label, so restyling it is covered too.
    const engine::Vector2 size =
        engine::Fonts::Measure(text, static_cast<int>(std::lround(amount.fontSize)), amount.bold);
    const engine::RectF box = amount.gameObject()->GetComponent<engine::RectTransform>()->CanvasRect();
    EXPECT_LE(size.x, box.width) << text;
    EXPECT_LE(size.y, box.height) << text;
}

}  // namespace
}  // namespace game::content
