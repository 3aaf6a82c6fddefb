// The currency bar of the market interface: the displays, the ticket marker and the fly-ins' paths.
#include "game/FTUE/FTUETestSetup.h"
#include "game/UI/CurrenciesParticleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleEmitter.h"

#include <cmath>
#include <string>

namespace game {
namespace {

constexpr const char* Bar = "MarketUI/HUD/CurrencyBar";

class HUDTest : public FTUETestSetup {
protected:
    static GameStatePlayerViewModel& Player() { return GameStateViewModel::GameStatePlayerViewModel(); }
    // Joins the parts to a path below the bar: "MoneyDisplay" and "MoneyAmount" give
    // MarketUI/HUD/CurrencyBar/MoneyDisplay/MoneyAmount. The displays are compared as text, so the
    // way a number is written is tested too.
    engine::Text* Amount(const std::string& display, const std::string& text) const {
        return Find(std::string(Bar) + "/" + display + "/" + text)->GetComponent<engine::Text>();
    }
    std::string Money() const { return Amount("MoneyDisplay", "MoneyAmount")->text; }
    std::string Gems() const { return Amount("GemsDisplay", "GemsAmount")->text; }
    std::string Tickets() const { return Amount("TicketsDisplay", "TicketsAmount")->text; }
    bool TicketMarkerShown() const { return Shown(std::string(Bar) + "/TicketsDisplay/TicketsIcon/HasTickets"); }
};

TEST_F(HUDTest, TheDisplaysShowTheSavedBalancesFromTheFirstFrame) {
    // Written to the save before the scene is built, so the displays must read the balances at
    // their start; no change event comes later. The negative gems must appear with their sign.
    Saved().Player->CurrentMoney = 1234567;
    Saved().Player->CurrentGems = -5;
    Saved().Player->CurrentAdTickets = 3;
    BuildScene();
    EXPECT_EQ(Money(), "1234567");
    EXPECT_EQ(Gems(), "-5");
    EXPECT_EQ(Tickets(), "3");
    EXPECT_TRUE(TicketMarkerShown());
}

TEST_F(HUDTest, TheDisplaysFollowEveryChangeThroughOneSubscriptionEach) {
    Saved().Player->CurrentMoney = 40;
    BuildScene();
    // 40 + 250 shows 290, and taking 300 off shows -10: the display neither clamps a debt to zero
    // nor waits for a step.
    Player().AddCurrentMoney(250);
    EXPECT_EQ(Money(), "290");
    Player().SubstractCurrentMoney(300);
    EXPECT_EQ(Money(), "-10");
    Player().AddCurrentGems(12);
    EXPECT_EQ(Gems(), "12");
    Player().AddCurrentAdTickets(2);
    EXPECT_EQ(Tickets(), "2");

    // The bar's subscriptions go with it: one for each display, and the ticket marker's.
    const size_t money = Player().CurrentMoney().ValueChanged.Count();
    const size_t gems = Player().CurrentGems().ValueChanged.Count();
    const size_t tickets = Player().CurrentAdTickets().ValueChanged.Count();
    engine::Object::Destroy(Find("MarketUI/HUD"));
    h.Step();
    EXPECT_EQ(Player().CurrentMoney().ValueChanged.Count(), money - 1);
    EXPECT_EQ(Player().CurrentGems().ValueChanged.Count(), gems - 1);
    // Two fewer: the ticket display and the marker each had a handler of their own.
    EXPECT_EQ(Player().CurrentAdTickets().ValueChanged.Count(), tickets - 2);
}

TEST_F(HUDTest, TheTicketMarkerShowsWhileThePlayerHoldsATicket) {
    BuildScene();
    EXPECT_FALSE(TicketMarkerShown());
    Player().AddCurrentAdTickets(1);
    EXPECT_TRUE(TicketMarkerShown());
    // Up to two and back to one: the marker depends on holding any ticket, so a decrease alone
    // must not hide it.
    Player().AddCurrentAdTickets(1);
    Player().SubstractCurrentAdTickets(1);
    EXPECT_TRUE(TicketMarkerShown());
    Player().SubstractCurrentAdTickets(1);
    EXPECT_FALSE(TicketMarkerShown());
}

TEST_F(HUDTest, TheBarFitsTheTopBandAndLargeBalances) {
    BuildScene();
    struct Case {
        const char* display;
        const char* amount;
        const char* widest;
    };
    const engine::RectF canvas = engine::Canvas::ReferenceRect();
    for (const Case& c : {Case{"MoneyDisplay", "MoneyAmount", "99999999"}, Case{"GemsDisplay", "GemsAmount", "99999"},
                          Case{"TicketsDisplay", "TicketsAmount", "999"}}) {
        const engine::RectF plate = RectOf(Find(std::string(Bar) + "/" + c.display));
        // The y axis points up, so the top band is the last 200 units below the canvas height, and
        // the plate must lie wholly inside it.
        EXPECT_GE(plate.y, canvas.height - 200.0f) << c.display;
        EXPECT_LE(plate.y + plate.height, canvas.height) << c.display;
        EXPECT_GE(plate.x, 0.0f) << c.display;
        EXPECT_LE(plate.x + plate.width, canvas.width) << c.display;

        const engine::Text* text = Amount(c.display, c.amount);
        // Measures a long balance in the display's own font size and weight, without changing the
        // player's balance. The size is rounded to the nearest whole number because Measure is
        // given an int.
        const engine::Vector2 size =
            engine::Fonts::Measure(c.widest, static_cast<int>(std::lround(text->fontSize)), text->bold);
        const engine::RectF box = RectOf(text->gameObject());
        // The text must fit its box, and the box must lie within its plate from left to right, or
        // a large balance would run over the edge.
        EXPECT_LE(size.x, box.width) << c.display;
        EXPECT_LE(size.y, box.height) << c.display;
        EXPECT_GE(box.x, plate.x) << c.display;
        EXPECT_LE(box.x + box.width, plate.x + plate.width) << c.display;
    }
}

TEST_F(HUDTest, EachCurrencyFliesFromTheMiddleOfTheScreenToItsOwnDisplay) {
    BuildScene();
    CurrenciesParticleController* controller = CurrenciesParticleController::Instance();
    ASSERT_NE(controller, nullptr);
    struct Case {
        engine::UIParticleEmitter* emitter;
        const char* icon;
    };
    const engine::Vector2 middle = engine::Canvas::ReferenceRect().Center();
    for (const Case& c : {Case{controller->moneyParticleEmitter.Get(), "MoneyDisplay/MoneyIcon"},
                          Case{controller->gemsParticleEmitter.Get(), "GemsDisplay/GemsIcon"},
                          Case{controller->ticketsParticleEmitter.Get(), "TicketsDisplay/TicketsIcon"}}) {
        ASSERT_NE(c.emitter, nullptr) << c.icon;
        // Compares the target with the icon's own transform, so an emitter aimed at another
        // currency's icon fails.
        EXPECT_EQ(c.emitter->target.Get(), Find(std::string(Bar) + "/" + c.icon)->GetComponent<engine::RectTransform>())
            << c.icon;
        EXPECT_EQ(RectOf(c.emitter->gameObject()).Center(), middle) << c.icon;
        EXPECT_NE(c.emitter->sprite, nullptr) << c.icon;
    }
    // The sounds are set in the scene's data, where a missing one would otherwise be noticed only
    // when a fly-in plays.
    EXPECT_NE(controller->rewardPopSound, nullptr);
    EXPECT_NE(controller->gemSoundUnitObtained, nullptr);
    EXPECT_NE(controller->ticketSoundUnitObtained, nullptr);
    EXPECT_NE(controller->moneySoundUnitObtained, nullptr);
}

// Callers credit a reward first and then play its fly-in: the bar still shows it arriving.
TEST_F(HUDTest, ARewardCreditedBeforeItsFlyInReachesTheBarAsItLands) {
    engine::GameObject::Create("SaveGameManager")->AddComponent<SaveGameManager>();  // the launch scene's
    h.LoadScene("FruitOasis");  // the real fly-ins, with their sounds
    h.Step();
    const int32_t money = Player().CurrentMoney().Value();
    Player().AddCurrentMoney(120);
    engine::Task<void> flyIn = CurrenciesParticleController::PlayAnimationAsync(CurrencyType::Money, 120);
    // Credited with 120 and 120 in flight, so the text has not moved yet.
    EXPECT_EQ(Money(), std::to_string(money));
    Player().AddCurrentMoney(3);  // earned meanwhile: shown at once
    EXPECT_EQ(Money(), std::to_string(money + 3));
    // The two steps bracket the landing: after 1.2 s the fly-in is still running, after 1.6 s it
    // has ended and the 120 join the 3 shown before.
    h.StepSeconds(1.2);
    ASSERT_FALSE(flyIn.IsCompleted());
    EXPECT_EQ(Money(), std::to_string(money + 3));
    h.StepSeconds(0.4);
    ASSERT_TRUE(flyIn.IsCompleted());
    EXPECT_EQ(Money(), std::to_string(money + 123));

    // Left during its fly-in: the next scene's bar shows the whole balance from its first frame.
    const int32_t gems = Player().CurrentGems().Value();
    Player().AddCurrentGems(7);
    (void)CurrenciesParticleController::PlayAnimationAsync(CurrencyType::Gem, 7);
    EXPECT_EQ(Gems(), std::to_string(gems));
    // Unloading the scene takes the controller away in mid-flight. Its pending call must be
    // released with it: if the 7 stayed in flight, the new bar would show seven gems too few with
    // nothing left to land them.
    h.LoadScene("FruitOasis");
    h.Step();
    EXPECT_EQ(Gems(), std::to_string(gems + 7));
    EXPECT_EQ(CurrenciesParticleController::AmountInFlight(CurrencyType::Gem), 0);
}

}  // namespace
}  // namespace game
