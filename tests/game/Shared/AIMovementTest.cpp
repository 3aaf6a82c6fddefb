/*
 * Sends the "Customer" object of the "Walkers" scene across a navigation mesh and checks what its
 * AIMovement reports and how it drives the NavMeshAgent beside it. A test sets a destination,
 * steps the harness and then looks at the mover, the agent or the log. Arrival callbacks leave
 * their names in one shared list, so comparing that list shows both how often and in which order
 * they ran. The walk advances only while the harness steps, so a wait has to be long enough for
 * the distance it covers.
 */
#include "game/Shared/AIMovement.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/base/Log.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

class AIMovementTest : public ::testing::Test {
protected:
    AIMovementTest() {
        // Stderr output is a global switch, so the destructor turns it on again. The harness log
        // still records, and the tests read it.
        engine::Log::SetStderrEnabled(false);
        _harness.LoadScene("Walkers");
        _harness.Step();  // the mesh is baked as the scene starts
        _mover = _harness.Find("Customer")->GetComponent<AIMovement>();
        _agent = _harness.Find("Customer")->GetComponent<engine::NavMeshAgent>();
    }
    ~AIMovementTest() override { engine::Log::SetStderrEnabled(true); }

    // Builds a callback that adds its name when it runs, not when it is made. It holds a copy of
    // the text but only a pointer to the fixture.
    std::function<void()> Record(std::string what) {
        return [this, what] { _calls.push_back(what); };
    }
    // Frames until the condition holds, at most `limit` seconds of them; -1 when it never does.
    int FramesUntil(const std::function<bool()>& condition, float limit = 10.0f) {
        // At 60 frames a second the default limit gives 600 steps. The step comes before the
        // check, so a condition that already holds still returns 1, not 0.
        for (int frame = 1; frame <= static_cast<int>(limit * 60.0f); ++frame) {
            _harness.Step();
            if (condition()) return frame;
        }
        return -1;
    }

    harness::Harness _harness{NIBBOLT_TEST_FIXTURES "/services"};
    AIMovement* _mover = nullptr;
    engine::NavMeshAgent* _agent = nullptr;
    std::vector<std::string> _calls;
};

TEST_F(AIMovementTest, TheAgentIsOffUntilTheFirstDestination) {
    EXPECT_FALSE(_agent->Enabled());
    EXPECT_FALSE(_mover->ReachedDestination());
    _harness.StepSeconds(1.0);
    EXPECT_FALSE(_mover->ReachedDestination());
    _mover->SetDestination({4.0f, 1.5f, 0.0f});
    EXPECT_TRUE(_agent->Enabled());
    EXPECT_EQ(_harness.Log().Lines(engine::LogLevel::Info),
              std::vector<std::string>{"Customer - Setting destination to (4.00, 1.50, 0.00)"});
}

TEST_F(AIMovementTest, TheCallbackRunsOnceOnArrivalAndNeverAgain) {
    _mover->SetDestination({4.0f, 1.5f, 0.0f}, Record("arrived"));
    EXPECT_FALSE(_mover->ReachedDestination());
    ASSERT_GT(FramesUntil([this] { return !_calls.empty(); }), 0);
    EXPECT_TRUE(_mover->ReachedDestination());
    EXPECT_LT((_harness.Find("Customer")->transform()->Position() - engine::Vector3{4.0f, 1.5f, 0.0f}).Magnitude(),
              0.2f);
    // The character now stands at its goal; a callback fired on every frame there would add some
    // 120 entries.
    _harness.StepSeconds(2.0);
    EXPECT_EQ(_calls, std::vector<std::string>{"arrived"});
}

TEST_F(AIMovementTest, ANewDestinationDropsTheCallbackThatHasNotRun) {
    _mover->SetDestination({4.0f, 1.5f, 0.0f}, Record("first"));
    // Half a second is too short to arrive, so the first callback is still waiting when it is
    // replaced.
    _harness.StepSeconds(0.5);
    _mover->SetDestination({-2.0f, -3.0f, 0.0f}, Record("second"));
    _harness.StepSeconds(8.0);
    EXPECT_EQ(_calls, std::vector<std::string>{"second"});
}

TEST_F(AIMovementTest, ACallbackMaySendTheCharacterOn) {
    // The first callback replaces itself while it runs; what it captured must still be there afterwards.
    std::string next = "on to the exit";
    // The captured text is read after the new destination is set: a mover that destroyed its
    // running callback would have lost it by then.
    _mover->SetDestination({0.0f, 2.0f, 0.0f}, [this, next] {
        _mover->SetDestination({-6.0f, 0.0f, 0.0f}, Record("at the exit"));
        _calls.push_back(next);
    });
    _harness.StepSeconds(10.0);
    EXPECT_EQ(_calls, (std::vector<std::string>{"on to the exit", "at the exit"}));
    EXPECT_TRUE(_mover->ReachedDestination());
}

TEST_F(AIMovementTest, WithoutACallbackArrivingOnlyMarksTheDestinationReached) {
    _mover->SetDestination({-4.0f, 0.0f, 0.0f});
    EXPECT_GT(FramesUntil([this] { return _mover->ReachedDestination(); }), 0);
    EXPECT_EQ(_harness.Log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(AIMovementTest, TheSpotItStandsOnIsReachedOnTheFirstFrameAfterThePath) {
    const engine::Vector3 here = _harness.Find("Customer")->transform()->Position();
    _mover->SetDestination(here, Record("arrived"));
    // The crowd plans after the frame's updates: pending in the first frame, there in the second.
    EXPECT_EQ(FramesUntil([this] { return !_calls.empty(); }, 1.0f), 2);
    EXPECT_EQ(_calls.size(), 1u);
}

TEST_F(AIMovementTest, MovingRightFollowsTheVelocityAndStandingCountsAsRight) {
    EXPECT_TRUE(_mover->IsMovingRight());
    _mover->SetSpeed(2.0f);
    EXPECT_FLOAT_EQ(_agent->speed, 2.0f);
    _mover->SetDestination({4.0f, 0.0f, 0.0f});
    _harness.StepSeconds(0.5);
    EXPECT_TRUE(_mover->IsMovingRight());
    FramesUntil([this] { return _mover->ReachedDestination(); });
    _mover->SetDestination({-6.0f, 0.0f, 0.0f});
    _harness.StepSeconds(0.5);
    EXPECT_FALSE(_mover->IsMovingRight());
    FramesUntil([this] { return _mover->ReachedDestination(); });
    // The last walk went left, so this shows that a standing character does not keep its last
    // direction.
    _harness.StepSeconds(1.0);
    EXPECT_TRUE(_mover->IsMovingRight());
}

}  // namespace
}  // namespace game
