/*
 * Runs currency fly-ins against a small scene built from JSON and checks when they end, what they
 * sound like and what they leave out of the displayed balance. A test starts a fly-in through the
 * controller's static entry, steps the harness clock past chosen landing times, then compares the
 * returned task, the recorded sounds and the amount in flight. Callers credit a reward before its
 * fly-in, so the balance must already be right while the particles fly. The sound history is
 * shared by the whole test, so the fixture keeps a mark in it and counts what came after.
 */
#include "game/UI/CurrenciesParticleController.h"

#include "game/GameState/ScriptedServices.h"
#include "game/SFX/StateHarness.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

// The sound service, and a controller whose emitters each land a run's last particle 1.3 s after it starts. The
// unit sounds differ by volume: gems 0.30, tickets 0.40, money 0.50; the pop is the tune.
constexpr const char* SoundService = R"(
  {"id": 1, "name": "SFXManager", "components": [
    {"type": "AudioSource", "playOnAwake": false},
    {"type": "AudioSource", "clip": "tune", "loop": true, "playOnAwake": false},
    {"type": "SFXManager", "_sfxAudioSource": {"id": 1, "c": 0}, "_musicAudioSource": {"id": 1, "c": 1}}]},)";
// Has no trailing comma, so it can stand alone or come last, while the sound service text ends in
// a comma and must come before it. The emitters are tied to the controller by the ids 4, 5 and 6.
// A run sends its particles out over 0.5 s and each flies 0.8 s, which gives the 1.3 s that the
// step times below are built around.
constexpr const char* FlyIns = R"(
  {"id": 2, "name": "Canvas", "components": [{"type": "Canvas"}]},
  {"id": 3, "name": "FlyIns", "parent": 2, "components": [
    {"type": "RectTransform"},
    {"type": "CurrenciesParticleController", "moneyParticleEmitter": 4, "gemsParticleEmitter": 5,
     "ticketsParticleEmitter": 6, "rewardPopSound": "tune", "rewardPopSoundVolume": 0.9,
     "gemSoundUnitObtained": "beep", "gemSoundUnitObtainedVolume": 0.3,
     "ticketSoundUnitObtained": "beep", "ticketSoundUnitObtainedVolume": 0.4,
     "moneySoundUnitObtained": "beep", "moneySoundUnitObtainedVolume": 0.5}]},
  {"id": 4, "name": "Money", "parent": 3, "components": [
    {"type": "RectTransform"}, {"type": "UIParticleEmitter", "emissionDuration": 0.5, "flightDuration": 0.8}]},
  {"id": 5, "name": "Gems", "parent": 3, "components": [
    {"type": "RectTransform"}, {"type": "UIParticleEmitter", "emissionDuration": 0.5, "flightDuration": 0.8}]},
  {"id": 6, "name": "Tickets", "parent": 3, "components": [
    {"type": "RectTransform"}, {"type": "UIParticleEmitter", "emissionDuration": 0.5, "flightDuration": 0.8}]})";

// A recorded sound reads as clip name, at sign and volume with two decimals. The volumes repeat
// those in the scene text, so a change there must be made here too; they are also all that tells
// the three "beep" sounds apart.
constexpr const char* PopSound = "tune@0.90";
constexpr const char* GemSound = "beep@0.30";
constexpr const char* TicketSound = "beep@0.40";
constexpr const char* MoneySound = "beep@0.50";

// A reward as its callers give it: credited first, then shown by the fly-in.
engine::Task<void> GemsRewarded(int32_t gems) {
    // The tests read the emitter and the sounds straight after calling this, without a step, so
    // they rely on the credit and the start of the fly-in happening during the call itself.
    GameStateViewModel::GameStatePlayerViewModel().AddCurrentGems(gems);
    co_await CurrenciesParticleController::PlayAnimationAsync(CurrencyType::Gem, gems);
}

int32_t GemsInFlight() { return CurrenciesParticleController::AmountInFlight(CurrencyType::Gem); }

class CurrenciesParticleControllerTest : public StateHarness {
protected:
    // The step gives the new objects a frame before a test uses them. The mark is set after it, so
    // a sound made during set-up does not count. Calling this again in one test needs the earlier
    // scene unloaded first, or two objects would answer to the same names.
    void Build(const std::string& objects = std::string(SoundService) + FlyIns) {
        engine::SceneBuilder::Build(engine::Json::parse("{\"objects\": [" + objects + "]}"), "FlyIns");
        H().Step();
        ForgetSounds();
    }

    // Looked up afresh on each call, because some tests rebuild the scene in a loop. The object
    // must still exist, so the cases that destroy it or unload its scene do not come back here
    // after their stop.
    CurrenciesParticleController& Controller() { return *H().Find("FlyIns")->GetComponent<CurrenciesParticleController>(); }
    engine::UIParticleEmitter& Emitter(const std::string& name) {
        return *H().Find("FlyIns/" + name)->GetComponent<engine::UIParticleEmitter>();
    }
    // The sounds asked for since the last ForgetSounds.
    std::vector<std::string> Sounds() const {
        const auto played = Played();
        // The mark is clamped to the list's length: if the history became shorter than the mark,
        // the result is an empty list instead of a range that starts behind its end.
        return {played.begin() + static_cast<long>(std::min(_forgotten, played.size())), played.end()};
    }
    long Heard(const std::string& sound) const {
        const auto sounds = Sounds();
        return std::count(sounds.begin(), sounds.end(), sound);
    }
    // Moves the mark to the end of the history and leaves the history itself alone. Sounds uses
    // the mark as an index into Played, so the two must keep one entry for one sound.
    void ForgetSounds() { _forgotten = engine::Audio::Silent()->History().size(); }
    static int32_t Gems() { return GameStateViewModel::GameStatePlayerViewModel().CurrentGems().Value(); }

private:
    size_t _forgotten = 0;
};

TEST_F(CurrenciesParticleControllerTest, TheAmountSetsTheParticlesBetweenTwoAndTwentyFive) {
    Build();
    struct Case {
        int32_t amount;
        int particles;
    };
    // The amount is clamped to 2..25 to get the particles: -3, 0 and 1 give 2, 24 stays 24, and
    // 100 gives 25. The values beside both limits are there to catch a limit that is off by one.
    for (const Case& c : {Case{-3, 2}, Case{0, 2}, Case{1, 2}, Case{2, 2}, Case{24, 24}, Case{25, 25},
                          Case{100, 25}}) {
        // The cases share one scene, so without a new mark the second case would also count the
        // first one's two landings.
        ForgetSounds();
        const int32_t before = Gems();
        engine::Task<void> rewarded = GemsRewarded(c.amount);
        EXPECT_EQ(Emitter("Gems").particlesPerRun, c.particles) << c.amount;
        // Just past the 1.3 s of a run, whatever its particle count, so the emitter is free again
        // for the next case.
        H().StepSeconds(1.4);
        ASSERT_TRUE(rewarded.IsCompleted()) << c.amount;
        EXPECT_EQ(Heard(GemSound), c.particles) << c.amount;
        EXPECT_EQ(Sounds().front(), PopSound);
        EXPECT_EQ(Gems(), before + c.amount) << "the caller's credit is the amount, whatever the particles";
    }
}

TEST_F(CurrenciesParticleControllerTest, TheWaitEndsWithTheLastParticleAndTheFlyInCreditsNothing) {
    Build();
    const int32_t before = Gems();
    engine::Task<void> rewarded = GemsRewarded(10);
    EXPECT_EQ(Sounds(), std::vector<std::string>{PopSound});
    // Ten particles leave 0.5 / 9 s apart, so the ninth lands at about 1.24 s and the tenth at 1.3
    // s. Stopping at 1.25 s catches the run with exactly one still in the air.
    H().StepSeconds(1.25);
    EXPECT_FALSE(rewarded.IsCompleted());
    EXPECT_EQ(Gems(), before + 10);
    EXPECT_EQ(GemsInFlight(), 10) << "left out of the display until it lands";
    // The balance is before + 10 and ten are in flight, so the display still shows the old value.
    EXPECT_EQ(CurrenciesParticleController::ShownBalance(CurrencyType::Gem, Gems()), before);
    EXPECT_EQ(Heard(GemSound), 9);
    EXPECT_EQ(Emitter("Gems").ParticlesInFlight(), 1);

    H().StepSeconds(0.1);
    EXPECT_TRUE(rewarded.IsCompleted());
    EXPECT_EQ(Heard(GemSound), 10);
    EXPECT_EQ(Gems(), before + 10);
    EXPECT_EQ(GemsInFlight(), 0);
    EXPECT_EQ(Controller().PendingCount(), 0u);
    // The emitter outlives the call and is used again by later ones. A listener left on it would
    // sound for a fly-in that has already ended.
    EXPECT_EQ(Emitter("Gems").onParticleFinished.ListenerCount(), 0u);
    EXPECT_EQ(Emitter("Gems").onLastParticleFinished.ListenerCount(), 0u);
}

TEST_F(CurrenciesParticleControllerTest, ADisplayLeavesOutWhatIsInFlightButNeverShowsLessThanZeroForIt) {
    // Takes the place of the controller, so no scene is needed. The two calls stay open until the
    // script completes them, which puts 120 + 30 = 150 money in flight.
    ScriptedFlyIns scripted;
    (void)CurrenciesParticleController::PlayAnimationAsync(CurrencyType::Money, 120);
    (void)CurrenciesParticleController::PlayAnimationAsync(CurrencyType::Money, 30);
    struct Case {
        CurrencyType currency;
        int32_t balance;
        int32_t shown;
    };
    // 200 - 150 shows 50, and 40 - 150 stops at 0. A balance that is negative by itself stays as
    // it is, with or without something in flight. Gems have nothing in flight, so even the largest
    // int32_t comes back unchanged.
    for (const Case& c : {Case{CurrencyType::Money, 200, 50}, Case{CurrencyType::Money, 40, 0},  // spent meanwhile
                          Case{CurrencyType::Money, -5, -5}, Case{CurrencyType::Gem, -5, -5},
                          Case{CurrencyType::Gem, 2147483647, 2147483647}})
        EXPECT_EQ(CurrenciesParticleController::ShownBalance(c.currency, c.balance), c.shown) << c.balance;
    // Ends the older call, the 120, so 30 stay in flight and 200 shows as 170.
    scripted.CompleteNext();
    H().Step();
    EXPECT_EQ(CurrenciesParticleController::ShownBalance(CurrencyType::Money, 200), 170);
}

TEST_F(CurrenciesParticleControllerTest, WithSoundEffectsOffTheFlyInIsSilentAndStillEnds) {
    Build();
    Settings().SetSFXVolume(false);
    engine::Task<void> flyIn = CurrenciesParticleController::PlayAnimationAsync(CurrencyType::Money, 5);
    // The end follows the particles and not the sounds, so a muted fly-in must take its normal
    // time and release its caller. The empty list covers the pop as well as the landings.
    H().StepSeconds(1.4);
    EXPECT_TRUE(flyIn.IsCompleted());
    EXPECT_EQ(Sounds(), std::vector<std::string>{});
}

TEST_F(CurrenciesParticleControllerTest, TwoFlyInsOfOneCurrencyShareItsEmitterAndEndTogether) {
    Build();
    engine::Task<void> first = CurrenciesParticleController::PlayAnimationAsync(CurrencyType::Gem, 4);
    H().StepSeconds(0.3);
    engine::Task<void> second = CurrenciesParticleController::PlayAnimationAsync(CurrencyType::Gem, 3);
    engine::Task<void> tickets = CurrenciesParticleController::PlayAnimationAsync(CurrencyType::Ticket, 2);

    // The first run lands at 0.8, 0.97, 1.13 and 1.3 s, the second's first particle at 1.1 s: each is heard once
    // for each call waiting, and the first run's end releases both calls.
    H().StepSeconds(1.0);
    // With the 0.3 s above, the clock stands at about 1.3 s, the nominal end of the first run; the
    // next 0.05 s carries it over.
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted());
    H().StepSeconds(0.05);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(second.IsCompleted());
    // Five landings, four of the first run and one of the second, each heard by two waiting calls.
    EXPECT_EQ(Heard(GemSound), 2 * 5);
    // The second run's three particles land at 1.1, 1.35 and 1.6 s. Both calls were released by
    // the first run's end, so nobody listens to the last of them.
    EXPECT_TRUE(Emitter("Gems").IsPlaying()) << "the second run flies on, unheard";

    EXPECT_FALSE(tickets.IsCompleted()) << "another currency keeps its own end";
    // The two tickets started at 0.3 s and land at 1.1 and 1.6 s; this step brings the clock to
    // about 1.65 s.
    H().StepSeconds(0.3);
    EXPECT_TRUE(tickets.IsCompleted());
    EXPECT_EQ(Heard(TicketSound), 2);
    H().StepSeconds(1.0);
    EXPECT_EQ(Heard(GemSound), 2 * 5);
    // One pop for each call, even when two calls share an emitter.
    EXPECT_EQ(Heard(PopSound), 3);
}

TEST_F(CurrenciesParticleControllerTest, AFlyInThatCannotStartEndsAtOnceWithTheErrorLine) {
    struct Case {
        const char* name;
        std::string objects;
        CurrencyType currency;
        const char* failure;
    };
    std::string withoutTicketEmitter = std::string(SoundService) + FlyIns;
    const std::string ticketEmitter = "\"ticketsParticleEmitter\": 6";
    // The searched text must match the scene text to the letter: otherwise find returns npos and
    // replace throws.
    withoutTicketEmitter.replace(withoutTicketEmitter.find(ticketEmitter), ticketEmitter.size(),
                                 "\"ticketsParticleEmitter\": null");
    for (const Case& c : {Case{"no sound service", FlyIns, CurrencyType::Gem, "There is no SFXManager in the scene"},
                          Case{"no emitter", withoutTicketEmitter, CurrencyType::Ticket,
                               "FlyIns has no particle emitter for this currency"}}) {
        Build(c.objects);
        const int32_t before = Gems();
        engine::Task<void> rewarded = GemsRewarded(3);
        (void)CurrenciesParticleController::PlayAnimationAsync(c.currency, 3);
        // Without a sound service the gem call fails and ends at once. In the other case the
        // tickets fail, while the gem call runs normally beside them and is still pending here.
        EXPECT_EQ(rewarded.IsCompleted(), c.currency == CurrencyType::Gem) << c.name;
        EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Error, "Error playing animation")) << c.name;
        EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Error, c.failure)) << c.name;
        EXPECT_EQ(Controller().PendingCount(), c.currency == CurrencyType::Gem ? 0u : 1u) << c.name;
        H().StepSeconds(1.4);
        EXPECT_TRUE(rewarded.IsCompleted()) << c.name;
        EXPECT_EQ(Gems(), before + 3) << c.name;
        // The next case searches the same log for the same error line, so an old entry would let
        // it pass. Loading another scene unloads the objects that the next Build creates again.
        H().Log().Clear();
        H().LoadScene("Sounds");
    }
}

// Every way a controller can stop waiting for its emitters releases the calls still pending, and with them
// what the displays left out.
TEST_F(CurrenciesParticleControllerTest, CallsStillPendingEndWhenTheControllerGoesOrTimesOut) {
    struct Case {
        const char* name;
        std::function<void()> stop;
        bool timesOut = false;
    };
    const Case cases[] = {
        {"disabled", [this] { Controller().SetEnabled(false); }},
        {"deactivated", [this] { H().Find("FlyIns")->SetActive(false); }},
        {"destroyed", [this] { engine::Object::Destroy(H().Find("FlyIns")); }},
        {"scene unloaded", [this] { H().LoadScene("Sounds"); }},
        // A switched-off emitter never lands its particles: the wait ends 1.3 s plus the margin after the call.
        {"timed out", [this] { H().Find("FlyIns/Gems")->SetActive(false); }, true},
    };
    for (const Case& c : cases) {
        Build();
        const int32_t before = Gems();
        engine::Task<void> rewarded = GemsRewarded(5);
        engine::Task<void> money = CurrenciesParticleController::PlayAnimationAsync(CurrencyType::Money, 5);
        // The first particle lands at 0.8 s, so both calls are sure to be pending when the stop
        // comes.
        H().StepSeconds(0.1);
        EXPECT_EQ(GemsInFlight(), 5) << c.name;
        c.stop();
        if (c.timesOut) {
            // 0.5 + 0.8 s of run plus a margin of 2 s. The clock goes to 3.2 s, just short of the
            // limit, and then to 3.4 s, just past it. The money call ends by its own last particle
            // long before.
            EXPECT_FLOAT_EQ(Controller().SafetyTimeoutSeconds(), 3.3f);
            H().StepSeconds(3.1);
            EXPECT_TRUE(money.IsCompleted()) << "its emitter still plays";
            EXPECT_FALSE(rewarded.IsCompleted());
            H().StepSeconds(0.2);
            EXPECT_EQ(Emitter("Gems").onParticleFinished.ListenerCount(), 0u);
            EXPECT_EQ(Emitter("Gems").onLastParticleFinished.ListenerCount(), 0u);
        } else {
            // Allows two frames, since destroying an object or changing the scene need not take
            // effect during the call.
            H().Step(2);
            EXPECT_TRUE(money.IsCompleted()) << c.name;
        }
        EXPECT_TRUE(rewarded.IsCompleted()) << c.name;
        EXPECT_EQ(Gems(), before + 5) << c.name;
        EXPECT_EQ(GemsInFlight(), 0) << c.name << ": the display is not left short";
        EXPECT_EQ(CurrenciesParticleController::AmountInFlight(CurrencyType::Money), 0) << c.name;
        ForgetSounds();
        // Switched on again, the emitter could go on with its run; the timeout took the call's
        // listeners off, so it must stay unheard. The 1.5 s that follow are longer than a full
        // run.
        if (c.timesOut) H().Find("FlyIns/Gems")->SetActive(true);
        H().StepSeconds(1.5);
        EXPECT_EQ(Heard(GemSound) + Heard(MoneySound), 0) << c.name << ": a released call is silent";
        H().LoadScene("Sounds");
    }
}

TEST_F(CurrenciesParticleControllerTest, ASwitchedOffControllerPlaysNothing) {
    Build();
    Controller().SetEnabled(false);
    // The task comes back already completed, so a caller that awaits it goes straight on.
    engine::Task<void> flyIn = CurrenciesParticleController::PlayAnimationAsync(CurrencyType::Gem, 5);
    EXPECT_TRUE(flyIn.IsCompleted());
    EXPECT_FALSE(Emitter("Gems").IsPlaying());
    EXPECT_EQ(Sounds(), std::vector<std::string>{});
}

TEST_F(CurrenciesParticleControllerTest, TheStaticEntryPlaysTheLatestControllerUnlessATestScriptsIt) {
    // Nothing has been built yet: with no controller the static entry still returns a completed
    // task.
    engine::Task<void> noController = CurrenciesParticleController::PlayAnimationAsync(CurrencyType::Gem, 5);
    EXPECT_TRUE(noController.IsCompleted());

    Build();
    // The copy becomes the instance as it is made, without a step. Controller() goes on finding
    // the first one by name, so the two pending counts show which of them got the call.
    engine::GameObject* later = engine::Instantiate(H().Find("FlyIns"));
    ASSERT_EQ(CurrenciesParticleController::Instance(), later->GetComponent<CurrenciesParticleController>());
    (void)CurrenciesParticleController::PlayAnimationAsync(CurrencyType::Gem, 5);
    EXPECT_TRUE(later->GetComponent<CurrenciesParticleController>()->PendingCount() == 1u);
    EXPECT_EQ(Controller().PendingCount(), 0u);

    ScriptedFlyIns scripted;
    engine::Task<void> flyIn = CurrenciesParticleController::PlayAnimationAsync(CurrencyType::Money, 7);
    EXPECT_EQ(scripted.calls, (std::vector<ScriptedFlyIns::Call>{{CurrencyType::Money, 7}}));
    // Still the one gem call from before: the scripted money call did not reach the controller,
    // though it is alive.
    EXPECT_EQ(later->GetComponent<CurrenciesParticleController>()->PendingCount(), 1u);
    scripted.CompleteNext();
    H().Step();
    EXPECT_TRUE(flyIn.IsCompleted());
}

}  // namespace
}  // namespace game
