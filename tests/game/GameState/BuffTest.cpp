/*
 * Drives a buff by hand through the engine's clock and checks its countdown, its events and the
 * separate flag that shows its offer, then checks how the set of four buffs shows and hides
 * offers. In the first fixture a tick sets the frame time and passes it to the buff, and
 * subscriptions write what happens into one list, so that the order of events can be compared. The
 * clock and the video query are shared by the whole process, so the fixture sets them up and puts
 * them back for each test.
 */
#include "game/GameState/Buff.h"
#include "game/GameState/BuffsViewModel.h"
#include "game/Monetization/RewardVideoManager.h"
#include "game/Utils/Extensions.h"

#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace game {
namespace {

using namespace std::chrono_literals;

// The buff and what happened to it, in order.
class BuffTest : public ::testing::Test {
protected:
    BuffTest() {
        engine::Time::Reset();
        RewardVideoManager::SetPlayingQuery([this] { return _videoPlaying; });
        _activated = _buff.Activated.Subscribe([this] { _events.push_back("Activated"); });
        // Notes the state at the moment of the event, not after the tick. This shows that
        // listeners find the buff already inactive while its offer is still visible.
        _deactivated = _buff.Deactivated.Subscribe([this] {
            _events.push_back(std::string("Deactivated active=") + (_buff.IsActive() ? "true" : "false") +
                              " shown=" + (_buff.IsShown.Value() ? "true" : "false"));
        });
        _shown = _buff.IsShown.ValueChanged.Subscribe(
            [this](bool, bool shown) { _events.push_back(shown ? "Shown" : "Hidden"); });
    }
    ~BuffTest() override {
        // The query holds a pointer to this fixture, so it must be gone before the fixture is, or
        // a later question would read a destroyed object.
        RewardVideoManager::SetPlayingQuery(nullptr);
        engine::Time::Reset();
    }

    void Tick(float frameSeconds) {
        // The frame time has to be set first, since the buff's tick takes no argument and reads it
        // from the clock.
        engine::Time::BeginFrame(frameSeconds);
        _buff.Tick();
    }

    PlayerSpeedBuff _buff;
    bool _videoPlaying = false;
    std::vector<std::string> _events;
    // Declared last and so destroyed first: the subscriptions end while the buff and the event
    // list they use still exist.
    engine::Subscription _activated, _deactivated, _shown;
};

TEST_F(BuffTest, ActivatingStartsTheTimeAndLeavesTheOfferAsItIs) {
    _buff.Activate(3min);
    EXPECT_FLOAT_EQ(_buff.TimeRemaining(), 180.0f);
    EXPECT_EQ(_buff.Remaining(), 180s);
    EXPECT_TRUE(_buff.IsActive());
    EXPECT_FALSE(_buff.IsShown.Value());
    EXPECT_EQ(_events, (std::vector<std::string>{"Activated"}));

    // A running buff activated again starts over and says so again.
    Tick(30.0f);
    // 150 seconds are left at this point. The new minute replaces them, giving 60 and not 210.
    _buff.Activate(1min);
    EXPECT_FLOAT_EQ(_buff.TimeRemaining(), 60.0f);
    EXPECT_EQ(_events, (std::vector<std::string>{"Activated", "Activated"}));
}

TEST_F(BuffTest, TheCountdownPausesWhileARewardedVideoPlays) {
    _buff.Activate(3min);
    _videoPlaying = true;
    Tick(0.5f);
    EXPECT_FLOAT_EQ(_buff.TimeRemaining(), 180.0f);
    _videoPlaying = false;
    Tick(0.5f);
    EXPECT_FLOAT_EQ(_buff.TimeRemaining(), 179.5f);
    EXPECT_EQ(_buff.Remaining(), 179500ms);
}

TEST_F(BuffTest, ReachingExactlyZeroDeactivatesThenHides) {
    _buff.Show();
    _buff.Activate(1s);
    // Two ticks of 0.5 bring 1 second to exactly 0, with no rounding in float. Zero already counts
    // as over; the buff does not need to fall below it.
    Tick(0.5f);
    EXPECT_TRUE(_buff.IsActive());
    Tick(0.5f);
    EXPECT_FALSE(_buff.IsActive());
    EXPECT_EQ(_events, (std::vector<std::string>{"Shown", "Activated", "Deactivated active=false shown=true", "Hidden"}));
}

TEST(BuffKinds, EachKindReportsItsClassName) {
    BuffsViewModel buffs;
    EXPECT_EQ(buffs.DoubleMoneyBuff().Name(), "DoubleMoneyBuff");
    EXPECT_EQ(buffs.ExtraCustomersBuff().Name(), "ExtraCustomersBuff");
    EXPECT_EQ(buffs.PlayerSpeedBuff().Name(), "PlayerSpeedBuff");
    EXPECT_EQ(buffs.AssistantsSpeedBuff().Name(), "AssistantsSpeedBuff");
}

class BuffsViewModelTest : public ::testing::Test {
protected:
    std::vector<Buff*> All() {
        // The order here fixes the positions in the lists of flags below: double money, extra
        // customers, player speed, assistants' speed.
        return {&_buffs.DoubleMoneyBuff(), &_buffs.ExtraCustomersBuff(), &_buffs.PlayerSpeedBuff(),
                &_buffs.AssistantsSpeedBuff()};
    }
    std::vector<bool> Shown() {
        std::vector<bool> shown;
        for (Buff* buff : All()) shown.push_back(buff->IsShown.Value());
        return shown;
    }

    BuffsViewModel _buffs;
};

TEST_F(BuffsViewModelTest, ShowRandomBuffPicksOnlyAmongTheHiddenOnes) {
    // The seed makes the picks repeatable. The check counts flags and does not name a buff, so it
    // holds for any order of picks: each call must add exactly one.
    Extensions::SharedRandom().Seed(7);
    for (int shown = 1; shown <= 4; ++shown) {
        _buffs.ShowRandomBuff();
        int count = 0;
        for (bool s : Shown()) count += s ? 1 : 0;
        EXPECT_EQ(count, shown);
    }
    _buffs.ShowRandomBuff();  // all shown: nothing changes
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true}));

    // One hidden buff is left, so the random pick has to find it.
    _buffs.PlayerSpeedBuff().Hide();
    _buffs.ShowRandomBuff();
    EXPECT_TRUE(_buffs.PlayerSpeedBuff().IsShown.Value());
}

TEST_F(BuffsViewModelTest, HidingOffersKeepsRunningBuffsUnlessAllAreHidden) {
    _buffs.DoubleMoneyBuff().Show();
    _buffs.DoubleMoneyBuff().Activate(3min);
    _buffs.ExtraCustomersBuff().Show();
    // Double money is running and keeps its offer, while extra customers is shown but not running
    // and loses it.
    _buffs.HideNonActiveBuffs();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));

    // Hides the offer of the running buff as well, but does not stop its countdown.
    _buffs.HideBuffs();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(_buffs.DoubleMoneyBuff().IsActive());
}

}  // namespace
}  // namespace game
