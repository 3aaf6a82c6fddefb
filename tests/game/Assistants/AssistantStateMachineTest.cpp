/*
 * Checks how the machine picks, makes and logs its changes of state. Conditions and states write
 * into one journal, a condition as "t1?" and a state as "A.enter", so comparing the journal checks
 * the order of the steps as well as the steps. The fixture gives every test an assistant, four
 * states and an empty machine. Most tests call StartInA, add transitions, tick, and then read the
 * journal, the log or the current state.
 */
#include "game/Assistants/AssistantStateMachine.h"

#include "game/Assistants/Assistant.h"
#include "game/Assistants/AssistantState.h"
#include "game/Bin/BinView.h"
#include "game/Shared/StackController.h"
#include "game/Utils/Exceptions.h"

#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

// An assistant with no view model: the machine only reads its name and its carried stack.
class MachineTestAssistant final : public Assistant {
protected:
    void BindViewModel() override {}
    void UnbindViewModel() override {}
    void BuildVisuals() override {}
    void OnUnlocked() override {}
};

// Writes every step it takes into a shared journal.
class RecordingState final : public AssistantState {
public:
    // The journal is kept by reference so that all the states append to the same list; it has to
    // outlive them.
    RecordingState(game::Assistant& assistant, std::string name, std::vector<std::string>& journal)
        : AssistantState(assistant), _name(std::move(name)), _journal(journal) {}

    bool throwOnEnter = false;

    std::string Name() const override { return _name; }
    // Nothing here touches TimeInState, yet the tests see it grow, so the clock runs outside this
    // override.
    void OnUpdate() override { _journal.push_back(_name + ".update"); }
    // The entry is written before the throw, so a failed entry still leaves its "Broken.enter" in
    // the journal.
    void OnEnter() override {
        _journal.push_back(_name + ".enter");
        if (throwOnEnter) throw InvalidOperationError("entry failed");
    }
    void OnExit() override { _journal.push_back(_name + ".exit"); }
    void Interact(IInteractable&) override { _journal.push_back(_name + ".interact"); }

private:
    std::string _name;
    std::vector<std::string>& _journal;
};

class AssistantStateMachineTest : public ::testing::Test {
protected:
    // Stderr is silenced because several tests provoke errors on purpose; the harness log still
    // records them. The object's name, "Stocker", is the one expected in the log lines, and the
    // stack stays empty, which gives the logged count of 0.
    AssistantStateMachineTest() {
        engine::Log::SetStderrEnabled(false);
        engine::GameObject* object = engine::GameObject::Create("Stocker");
        _assistant = object->AddComponent<MachineTestAssistant>();
        _assistant->stackController = object->AddComponent<StackController>();
        for (const char* name : {"A", "B", "C", "Broken"})
            _states[name] = std::make_unique<RecordingState>(*_assistant, name, _journal);
        _states["Broken"]->throwOnEnter = true;
    }
    // The stderr switch is a static setting, so it is turned back on for the tests that run after
    // this one.
    ~AssistantStateMachineTest() override { engine::Log::SetStderrEnabled(true); }

    // Uses at() so that a misspelt name throws, where operator[] would add an empty entry and
    // return null.
    RecordingState* State(const std::string& name) { return _states.at(name).get(); }
    // The machine in A with a clean journal and log.
    void StartInA() {
        // Entering A writes "A.enter" and a log line of its own, so the clearing has to come after
        // the change.
        _machine.ChangeState(State("A"));
        _journal.clear();
        _harness.Log().Clear();
    }

    // Members are destroyed in reverse order: the machine goes before the states it points to, the
    // states before the journal and the assistant they refer to, and the harness last.
    harness::Harness _harness;
    MachineTestAssistant* _assistant = nullptr;
    std::vector<std::string> _journal;
    std::map<std::string, std::unique_ptr<RecordingState>> _states;
    AssistantStateMachine _machine;
};

enum class Outcome { False, True, Throws };

// One transition out of A. Its name serves both as the condition's name in the error text and,
// with a question mark, as its journal entry.
struct Transition {
    const char* name;
    Outcome outcome;
    const char* to;
};

struct TickCase {
    const char* description;
    std::vector<Transition> fromA;
    std::string expectedState;
    std::vector<std::string> expectedJournal;
    std::vector<std::string> expectedErrors;
};

// In the fourth case t1 holds, A is left and Broken's entry throws. Broken is already current by
// then, the error is logged under t1, and the loop goes on through A's list, so t2 leaves Broken
// for B. No case expects the error about missing transitions, although B, C and Broken have none:
// the tick of a change works from A's list.
TEST_F(AssistantStateMachineTest, ATickTakesTheFirstTransitionThatHoldsAndGoesOnAfterAFailure) {
    const std::vector<TickCase> cases = {
        {"nothing holds: the state is ticked",
         {{"t1", Outcome::False, "B"}, {"t2", Outcome::False, "C"}},
         "A",
         {"t1?", "t2?", "A.update"},
         {}},
        {"the first that holds wins and the rest are not tested",
         {{"t1", Outcome::False, "B"}, {"t2", Outcome::True, "B"}, {"t3", Outcome::True, "C"}},
         "B",
         {"t1?", "t2?", "A.exit", "B.enter", "B.update"},
         {}},
        {"a condition that throws is logged and the next one can fire",
         {{"t1", Outcome::Throws, "B"}, {"t2", Outcome::True, "C"}},
         "C",
         {"t1?", "t2?", "A.exit", "C.enter", "C.update"},
         {"Error evaluating condition:t1, exception:InvalidOperationError: condition failed"}},
        {"a change whose entry throws keeps its target current and tests the rest of the old list",
         {{"t1", Outcome::True, "Broken"}, {"t2", Outcome::True, "B"}},
         "B",
         {"t1?", "A.exit", "Broken.enter", "t2?", "Broken.exit", "B.enter", "B.update"},
         {"Error evaluating condition:t1, exception:InvalidOperationError: entry failed"}},
        {"a failed entry with nothing after it leaves the target to be ticked",
         {{"t1", Outcome::True, "Broken"}},
         "Broken",
         {"t1?", "A.exit", "Broken.enter", "Broken.update"},
         {"Error evaluating condition:t1, exception:InvalidOperationError: entry failed"}},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.description);
        // A fresh machine drops the transitions of the case before; otherwise they would pile up
        // on A and be tested first.
        _machine = AssistantStateMachine();
        StartInA();
        for (const Transition& t : c.fromA) {
            const std::string name = t.name;
            const Outcome outcome = t.outcome;
            _machine.AddTranstion(State("A"), State(t.to), name, [this, name, outcome] {
                // Noted before the outcome is acted on, so a condition that throws still shows as
                // tested.
                _journal.push_back(name + "?");
                if (outcome == Outcome::Throws) throw InvalidOperationError("condition failed");
                return outcome == Outcome::True;
            });
        }
        _machine.Tick();
        EXPECT_EQ(_machine.CurrentState()->Name(), c.expectedState);
        EXPECT_EQ(_journal, c.expectedJournal);
        // The whole list is compared, so an error that a case does not expect fails it too.
        EXPECT_EQ(_harness.Log().Lines(engine::LogLevel::Error), c.expectedErrors);
    }
}

TEST_F(AssistantStateMachineTest, AChangeIsLoggedWithItsConditionAndTheCarriedCount) {
    StartInA();
    _machine.AddTranstion(State("A"), State("B"), "Stack is Empty", [] { return true; });
    _machine.Tick();
    // The line about the change comes before the exit and entry lines, so the log names the
    // condition before either state acts.
    EXPECT_EQ(_harness.Log().Lines(engine::LogLevel::Info),
              (std::vector<std::string>{
                  "Changing state of 'Stocker' from 'A' to 'B'. Condition: 'Stack is Empty'. Current Stack: '0'",
                  "'Stocker'Exiting state 'A'", "'Stocker'Entering state 'B'"}));
}

// Both conditions hold from the start, so a machine that looked at B's list in the same tick would
// already stand in C after the first one.
TEST_F(AssistantStateMachineTest, OneChangePerTickEvenWhenTheNewStateCouldMoveOn) {
    StartInA();
    _machine.AddTranstion(State("A"), State("B"), "to B", [] { return true; });
    _machine.AddTranstion(State("B"), State("C"), "to C", [] { return true; });
    _machine.Tick();
    EXPECT_EQ(_machine.CurrentState(), State("B"));
    _machine.Tick();
    EXPECT_EQ(_machine.CurrentState(), State("C"));
}

// There is no state to leave, so no exit line is written. The "Changing state" line is absent as
// well, because ChangeState is called directly and no condition fired.
TEST_F(AssistantStateMachineTest, TheFirstChangeLogsOnlyTheEnteringLine) {
    _machine.ChangeState(State("A"));
    EXPECT_EQ(_harness.Log().Lines(engine::LogLevel::Info),
              std::vector<std::string>{"'Stocker'Entering state 'A'"});
    EXPECT_EQ(_journal, std::vector<std::string>{"A.enter"});
}

TEST_F(AssistantStateMachineTest, ChangingToTheCurrentStateLeavesAndEntersItAgain) {
    StartInA();
    // A condition that never holds keeps the tick in A without the error for a state that has no
    // transitions.
    _machine.AddTranstion(State("A"), State("B"), "never", [] { return false; });
    _harness.Step(3);  // frame time for the state's clock
    _machine.Tick();
    EXPECT_GT(State("A")->TimeInState(), 0.0f);
    _machine.ChangeState(State("A"));
    // Entering again resets the clock to exactly zero, even though the state object is the same.
    EXPECT_EQ(State("A")->TimeInState(), 0.0f);
    EXPECT_EQ(_harness.Log().Lines(engine::LogLevel::Info),
              (std::vector<std::string>{"'Stocker'Exiting state 'A'", "'Stocker'Entering state 'A'"}));
}

// The frame lasts 0.05 s and B's clock reads 0.05 after the tick: B got that frame's time once,
// where a second tick would make it 0.1. A gets no update in the tick that leaves it.
TEST_F(AssistantStateMachineTest, TheNewStateIsTickedOnceInTheTickOfTheChange) {
    StartInA();
    _machine.AddTranstion(State("A"), State("B"), "to B", [] { return true; });
    _harness.Step(1, 0.05f);
    _machine.Tick();
    EXPECT_FLOAT_EQ(State("B")->TimeInState(), 0.05f);
    EXPECT_EQ(std::count(_journal.begin(), _journal.end(), "B.update"), 1);
    EXPECT_EQ(std::count(_journal.begin(), _journal.end(), "A.update"), 0);
}

// The error carries the class name, not the state's Name(), which is why it says RecordingState
// and not A. Two ticks give two equal lines, as repeats are not held back.
TEST_F(AssistantStateMachineTest, AStateWithoutTransitionsIsReportedInEveryTickAndStillTicked) {
    StartInA();
    _machine.Tick();
    _machine.Tick();
    EXPECT_EQ(_harness.Log().Lines(engine::LogLevel::Error),
              (std::vector<std::string>{"No transitions for state RecordingState",
                                        "No transitions for state RecordingState"}));
    EXPECT_EQ(_journal, (std::vector<std::string>{"A.update", "A.update"}));
}

// Without a current state even the error about missing transitions stays out; Records() is checked
// so that a line of any level would fail the test.
TEST_F(AssistantStateMachineTest, WithoutAStateATickDoesNothing) {
    _machine.Tick();
    EXPECT_TRUE(_harness.Log().Records().empty());
    EXPECT_TRUE(_journal.empty());
    EXPECT_EQ(_machine.CurrentState(), nullptr);
}

// The bin is only something at hand that can be interacted with; the recording state ignores which
// object it gets.
TEST_F(AssistantStateMachineTest, TouchedObjectsGoToTheCurrentState) {
    StartInA();
    _machine.Interact(*_assistant->gameObject()->AddComponent<BinView>());
    EXPECT_EQ(_journal, std::vector<std::string>{"A.interact"});
}

}  // namespace
}  // namespace game
