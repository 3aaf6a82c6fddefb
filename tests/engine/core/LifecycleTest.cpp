/*
 * Pins down when the engine calls each component step: at scene load, on activation, within a
 * frame, on destruction and at unload. The tests build objects or load fixture scenes, step the
 * harness, and compare the journal that LifecycleProbe components write. To act in the middle of a
 * frame they set the probe's hook, which runs inside the chosen step. Later tests cover exceptions
 * from components and systems, which are logged, and failed runs, which are thrown to the caller.
 * Reset clears the hook with the journal, so it has to come before a hook is set.
 */
#include "CoreTest.h"
#include "LifecycleProbe.h"
#include "Linker.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using J = LifecycleProbe;

using LifecycleTest = CoreTest;

TEST_F(LifecycleTest, ALoadedSceneCreatesAndEnablesEveryActiveObjectBeforeAnyStart) {
    h.LoadScene("Lifecycle");
    for (const char* name : {"A", "A1", "B"}) EXPECT_THAT(J::StepsOf(name), ElementsAre("Awake", "OnEnable")) << name;
    // A disabled component is created but not enabled; an inactive object is not created at all.
    EXPECT_THAT(J::StepsOf("Off"), ElementsAre("Awake"));
    EXPECT_THAT(J::StepsOf("Sleeper"), IsEmpty());
    EXPECT_THAT(J::StepsOf("SleeperChild"), IsEmpty());

    // Remembers where the load ended, so that only the entries of the next frame are compared.
    const auto loaded = J::Journal.size();
    h.Step();
    std::vector<std::string> frame(J::Journal.begin() + static_cast<long>(loaded), J::Journal.end());
    // Each step runs for all objects before the next step begins. The raw journal can be compared
    // because a first frame of 1/60 s is shorter than the 0.02 s fixed step, so it holds no
    // FixedUpdate.
    EXPECT_THAT(frame, ElementsAre("A.Start", "A1.Start", "B.Start", "A.Update", "A1.Update", "B.Update",
                                   "A.LateUpdate", "A1.LateUpdate", "B.LateUpdate"));
}

// Uses no fixture, because each run needs a harness of its own. It therefore resets the journal
// itself, before each run and at the end.
TEST(LifecycleOrderTest, CreationOrderIsStableFromRunToRun) {
    auto run = [] {
        J::Reset();
        harness::Harness h(NIBBOLT_TEST_FIXTURES "/core");
        h.LoadScene("Lifecycle");
        h.Step(2);
        return J::Journal;
    };
    const auto first = run();
    EXPECT_EQ(run(), first);
    EXPECT_FALSE(first.empty());
    J::Reset();
}

// Creation steps run once the whole scene is built: an Awake sees objects further down the file.
TEST_F(LifecycleTest, CreationStepsSeeEveryObjectOfTheScene) {
    GameObject* seen = nullptr;
    size_t probes = 0;
    J::Hook = [&](LifecycleProbe& probe, std::string_view step) {
        if (probe.Name() != "A" || step != "Awake") return;
        seen = Engine::Current().Find("B");
        // The argument includes inactive objects and disabled components, so the six are A, A1, B,
        // Off, Sleeper and SleeperChild.
        probes = Engine::Current().FindObjectsOfType<LifecycleProbe>(true).size();
    };
    h.LoadScene("Lifecycle");
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->Name(), "B");
    EXPECT_EQ(probes, 6u);
}

TEST_F(LifecycleTest, AnObjectInactiveAtLoadIsCreatedOnItsFirstActivation) {
    h.LoadScene("Lifecycle");
    h.Step();
    J::Reset();
    h.Find("Sleeper")->SetActive(true);
    // Both steps of the parent come before those of its child. They run inside SetActive, before
    // any frame is stepped.
    EXPECT_THAT(J::Journal, ElementsAre("Sleeper.Awake", "Sleeper.OnEnable", "SleeperChild.Awake",
                                        "SleeperChild.OnEnable"));
    h.Step();
    EXPECT_THAT(J::StepsOf("Sleeper"), ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate"));

    // A second activation enables again, but neither creates nor starts again.
    h.Find("Sleeper")->SetActive(false);
    h.Find("Sleeper")->SetActive(true);
    h.Step();
    // The journal covers both activations, so the single Awake and the single Start show that
    // neither is repeated.
    EXPECT_THAT(J::StepsOf("SleeperChild"), ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate",
                                                        "OnDisable", "OnEnable", "Update", "LateUpdate"));
}

TEST_F(LifecycleTest, DeactivatingDisablesEveryEnabledComponentBelowAndStopsItsUpdates) {
    h.LoadScene("Lifecycle");
    h.Step();
    J::Reset();
    h.Find("A")->SetActive(false);
    // Disabling runs inside SetActive, parent first, and reaches A1 although only A was switched
    // off.
    EXPECT_THAT(J::Journal, ElementsAre("A.OnDisable", "A1.OnDisable"));
    h.Step();
    EXPECT_THAT(J::StepsOf("A"), ElementsAre("OnDisable"));
    // A1 keeps its own flag and is inactive only through its parent.
    EXPECT_FALSE(h.Find("A1")->ActiveInHierarchy());
    EXPECT_TRUE(h.Find("A1")->ActiveSelf());

    // Disabling one component runs only its OnDisable; the disabled one never got OnEnable.
    J::Reset();
    Probe("B")->SetEnabled(false);
    Probe("Off")->gameObject()->SetActive(false);
    EXPECT_THAT(J::Journal, ElementsAre("B.OnDisable"));
}

TEST_F(LifecycleTest, AComponentEnabledLaterStartsBeforeItsFirstUpdate) {
    h.LoadScene("Lifecycle");
    h.Step();
    Probe("Off")->SetEnabled(true);
    // Awake ran at load, and enabling adds only OnEnable at once. Start waits for the next frame,
    // where it comes before Update.
    EXPECT_THAT(J::StepsOf("Off"), ElementsAre("Awake", "OnEnable"));
    h.Step();
    EXPECT_THAT(J::StepsOf("Off"), ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameButReadsAsDestroyedAtOnce) {
    h.LoadScene("Lifecycle");
    h.Step();
    Handle<GameObject> b = h.Find("B");
    Handle<LifecycleProbe> bProbe = Probe("B");
    J::Reset();
    // A updates before B, so B is destroyed before its turn and gets neither Update nor LateUpdate
    // in this frame. The handles and the name lookup stop finding it inside the same callback,
    // while its own steps wait for the end of the frame.
    J::Hook = [&](LifecycleProbe& probe, std::string_view step) {
        if (probe.Name() != "A" || step != "Update") return;
        Object::Destroy(b.Get());
        EXPECT_TRUE(b == nullptr);
        EXPECT_TRUE(bProbe == nullptr);
        EXPECT_EQ(Engine::Current().Find("B"), nullptr);
    };
    h.Step();
    // Entries leaves out fixed steps, which would appear here: this second frame brings the
    // elapsed time to 2/60 s, past the first 0.02 s step.
    EXPECT_THAT(J::Entries(), ElementsAre("A.Update", "A1.Update", "A.LateUpdate", "A1.LateUpdate", "B.OnDisable",
                                          "B.OnDestroy"));
    EXPECT_EQ(h.Find("B"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAnEnabledComponentDisablesItThenDestroysItAndKeepsTheObject) {
    h.LoadScene("Lifecycle");
    h.Step();
    GameObject* b = h.Find("B");
    J::Reset();
    Object::Destroy(b->GetComponent<LifecycleProbe>());
    // The lookup skips the component at once, though its OnDisable and OnDestroy come only with
    // the next step.
    EXPECT_EQ(b->GetComponent<LifecycleProbe>(), nullptr);
    EXPECT_THAT(J::Journal, IsEmpty());
    h.Step();
    EXPECT_THAT(J::StepsOf("B"), ElementsAre("OnDisable", "OnDestroy"));
    EXPECT_EQ(h.Find("B"), b);
    EXPECT_TRUE(b->Components().empty());
}

TEST_F(LifecycleTest, WhileAnObjectIsDestroyedItsComponentsStillFindEachOther) {
    GameObject* go = GameObject::Create("Pair");
    go->AddComponent<LifecycleProbe>();
    auto* second = go->AddComponent<Linker>();
    Handle<GameObject> handle = go;
    std::vector<const Component*> seen;
    J::Hook = [&](LifecycleProbe& probe, std::string_view step) {
        // Runs inside the probe's OnDestroy, when the object already reads as destroyed. The
        // lookup must still return the other component, so that teardown code can reach its
        // neighbours.
        if (step == "OnDestroy") seen.push_back(probe.GetComponent<Linker>());
    };
    Object::Destroy(go);
    EXPECT_FALSE(handle);  // handles read as none at once
    h.Step();
    J::Hook = nullptr;
    EXPECT_THAT(seen, ElementsAre(second));
}

// A destroyed object takes the subtree it holds at the end of the frame, not the one it held at the call.
class DestroyedParentTest : public CoreTest {
protected:
    void SetUp() override {
        parent = GameObject::Create("Parent");
        GameObject::Create("Child", parent->transform())->AddComponent<LifecycleProbe>();
        elsewhere = GameObject::Create("Elsewhere");
        // One frame gives the child its Awake, OnEnable and Start, and the reset then drops them.
        // Later journals therefore show only what the test itself causes.
        h.Step();
        J::Reset();
    }
    GameObject* parent = nullptr;
    GameObject* elsewhere = nullptr;
};

TEST_F(DestroyedParentTest, AChildMovedOutBeforeTheEndOfTheFrameLivesOn) {
    GameObject* child = h.Find("Parent/Child");
    Handle<GameObject> handle = child;
    Handle<LifecycleProbe> probe = child->GetComponent<LifecycleProbe>();
    Object::Destroy(parent);
    EXPECT_FALSE(handle);
    // Tries both ways out within one frame. The handle reads as none only while the child sits
    // under the destroyed parent, so it becomes valid again after the move. The cast gives the
    // list a single element type.
    for (Transform* to : {elsewhere->transform(), static_cast<Transform*>(nullptr)}) {
        SCOPED_TRACE(to ? "under another object" : "to the root");
        child->transform()->SetParent(to);
        EXPECT_TRUE(handle);
        EXPECT_TRUE(probe);
    }
    h.Step();
    EXPECT_EQ(h.Find("Child"), child);
    // No OnDisable and no second OnEnable: the child simply goes on updating.
    EXPECT_THAT(J::StepsOf("Child"), ElementsAre("Update", "LateUpdate"));
    Object::Destroy(child);
    h.Step();
    EXPECT_THAT(J::StepsOf("Child"), ElementsAre("Update", "LateUpdate", "OnDisable", "OnDestroy"));
}

TEST_F(DestroyedParentTest, AChildItDestroyedItselfStaysDestroyedWhenMovedOut) {
    GameObject* child = h.Find("Parent/Child");
    Object::Destroy(child);
    Object::Destroy(parent);
    // The move undoes only a destruction that came from the parent. The child was also destroyed
    // by its own call, and that mark stays with it.
    child->transform()->SetParent(elsewhere->transform());
    EXPECT_TRUE(child->IsDestroyed());
    h.Step();
    EXPECT_THAT(J::StepsOf("Child"), ElementsAre("OnDisable", "OnDestroy"));
    EXPECT_EQ(elsewhere->transform()->ChildCount(), 0);
}

TEST_F(DestroyedParentTest, AChildCreatedOrMovedUnderItIsDestroyedAtOnce) {
    Object::Destroy(parent);
    GameObject* created = GameObject::Create("Created", parent->transform());
    created->AddComponent<LifecycleProbe>();
    GameObject* moved = elsewhere;
    moved->AddComponent<LifecycleProbe>();
    // The probe writes the object's current name, so the rename comes before the steps that are
    // checked. The reset then drops entries made while it was still called "Elsewhere".
    moved->SetName("Moved");
    J::Reset();
    moved->transform()->SetParent(parent->transform());
    EXPECT_TRUE(created->IsDestroyed());
    EXPECT_TRUE(moved->IsDestroyed());
    EXPECT_EQ(h.Find("Moved"), nullptr);
    // Counted after the Destroy call, when the objects still exist. The step then removes four:
    // Parent, its first Child, Created and Moved.
    const size_t before = h.Engine().ObjectCount();
    h.Step();
    // Never created, so no step at all; the moved one had its steps and loses them with the parent.
    EXPECT_THAT(J::StepsOf("Created"), IsEmpty());
    EXPECT_THAT(J::StepsOf("Moved"), ElementsAre("OnDisable", "OnDestroy"));
    EXPECT_EQ(h.Engine().ObjectCount(), before - 4);
}

// Moving a child out in its parent's own destroy step is too late: it goes, and nothing points at it after.
TEST_F(DestroyedParentTest, AChildMovedOutDuringTheTeardownGoesWithIt) {
    parent->AddComponent<LifecycleProbe>();
    J::Reset();
    // The hook is set after the reset, which would have cleared it. It moves the child while the
    // parent's OnDestroy is running, when the subtree to be destroyed is already settled.
    J::Hook = [this](LifecycleProbe& probe, std::string_view step) {
        if (probe.Name() == "Parent" && step == "OnDestroy")
            probe.transform()->GetChild(0)->SetParent(elsewhere->transform());
    };
    Object::Destroy(parent);
    h.Step();
    J::Hook = nullptr;
    EXPECT_THAT(J::StepsOf("Child"), ElementsAre("OnDisable", "OnDestroy"));
    EXPECT_EQ(elsewhere->transform()->ChildCount(), 0);
    EXPECT_EQ(h.Find("Child"), nullptr);
}

TEST_F(LifecycleTest, UnloadGivesEveryCreatedComponentItsDestroyStepAndNoneToTheOthers) {
    h.LoadScene("Lifecycle");
    h.Step();
    // The switches below leave every kind of component at unload: B is enabled, Sleeper,
    // SleeperChild and A were created and then disabled, and Off was created but never enabled.
    // Only B still owes an OnDisable.
    h.Find("Sleeper")->SetActive(true);
    h.Find("SleeperChild")->SetActive(false);
    h.Find("Sleeper")->SetActive(false);
    h.Find("A")->SetActive(false);
    J::Reset();
    h.LoadScene("Other");
    EXPECT_THAT(J::StepsOf("A"), ElementsAre("OnDestroy"));
    EXPECT_THAT(J::StepsOf("A1"), ElementsAre("OnDestroy"));
    EXPECT_THAT(J::StepsOf("B"), ElementsAre("OnDisable", "OnDestroy"));
    EXPECT_THAT(J::StepsOf("Off"), ElementsAre("OnDestroy"));
    EXPECT_THAT(J::StepsOf("Sleeper"), ElementsAre("OnDestroy"));
    EXPECT_THAT(J::StepsOf("SleeperChild"), ElementsAre("OnDestroy"));
    EXPECT_EQ(h.Find("A"), nullptr);
    EXPECT_NE(h.Find("Other"), nullptr);
}

TEST_F(LifecycleTest, AnObjectNeverCreatedGetsNoDestroyStep) {
    h.LoadScene("Lifecycle");
    h.Step();
    // Takes SleeperChild along. Neither object was ever active, so neither had an Awake that an
    // OnDestroy would have to match.
    Object::Destroy(h.Find("Sleeper"));
    h.Step();
    h.LoadScene("Other");
    EXPECT_THAT(J::StepsOf("Sleeper"), IsEmpty());
    EXPECT_THAT(J::StepsOf("SleeperChild"), IsEmpty());
}

// The requested name is long enough to live on the heap, so a stale reference to it shows under ASan.
TEST_F(LifecycleTest, ASceneLoadRequestedDuringAFrameTakesEffectAtItsEnd) {
    h.LoadScene("Lifecycle");
    h.Step();
    J::Reset();
    // Requests the load in the first Update of the frame. The scene name must not change inside
    // the callback, because the other objects still have to finish the frame.
    J::Hook = [&](LifecycleProbe& probe, std::string_view step) {
        if (probe.Name() != "A" || step != "Update") return;
        Engine::Current().LoadScene("LoadedAtTheEndOfTheFrame");
        EXPECT_EQ(Engine::Current().ActiveSceneName(), "Lifecycle");
    };
    h.Step();
    EXPECT_EQ(h.Engine().ActiveSceneName(), "LoadedAtTheEndOfTheFrame");
    EXPECT_FALSE(h.Engine().SceneLoadPending());
    // The old scene finishes its last LateUpdate, is torn down, and only then does the new scene
    // get its first Awake.
    EXPECT_LT(J::IndexOf("B.LateUpdate"), J::IndexOf("A.OnDisable"));
    EXPECT_LT(J::IndexOf("A.OnDestroy"), J::IndexOf("Next.Awake"));
    // The new scene is created in the same frame but does not start or update until the next one.
    EXPECT_EQ(J::Journal.back(), "Next.OnEnable");
    h.Step();
    EXPECT_THAT(J::StepsOf("Next"), ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate"));
}

TEST_F(LifecycleTest, AnObjectKeptAcrossLoadsSurvivesASceneLoad) {
    h.LoadScene("Lifecycle");
    h.Step();
    GameObject* a1 = h.Find("A1");
    h.Engine().DontDestroyOnLoad(a1);  // keeps its whole root
    J::Reset();
    h.LoadScene("Other");
    h.Step();
    EXPECT_EQ(h.Find("A1"), a1);
    // A1 is a child of A, so keeping it marks the object at the top of its tree.
    EXPECT_TRUE(h.Find("A")->KeptAcrossLoads());
    // The kept objects go on as if nothing was loaded, with no OnDisable, Awake or Start around
    // the load.
    EXPECT_THAT(J::StepsOf("A"), ElementsAre("Update", "LateUpdate"));
    EXPECT_THAT(J::StepsOf("B"), ElementsAre("OnDisable", "OnDestroy"));
}

// Writes engine phases into the probes' journal, so one list shows how systems and components
// interleave. The labels are free text and appear again in the expected order below.
class PhaseRecorder final : public EngineSystem {
public:
    // Phases is a bit mask of the phases a system wants, and all bits set asks for every one.
    uint32_t Phases() const override { return ~0u; }
    void Run(FramePhase phase) override {
        switch (phase) {
            case FramePhase::Input: J::Journal.push_back("(1) input"); break;
            case FramePhase::PhysicsStep: J::Journal.push_back("(3) physics"); break;
            case FramePhase::Tasks: J::Journal.push_back("(5) tasks"); break;
            case FramePhase::Tweens: J::Journal.push_back("(6) tweens"); break;
            case FramePhase::LateUpdate: J::Journal.push_back("(7) rig"); break;
            case FramePhase::Render: J::Journal.push_back("(8) render"); break;
        }
    }
    void OnSceneUnloaded() override { J::Journal.push_back("(9) unloaded"); }
};

TEST_F(LifecycleTest, AFrameRunsItsStepsInTheFixedOrder) {
    h.Engine().System<PhaseRecorder>();
    GameObject::Create("P")->AddComponent<LifecycleProbe>();
    GameObject::Create("Doomed")->AddComponent<LifecycleProbe>();
    J::Reset();
    // P is created first and so updates first. Doomed is destroyed before its own Update and drops
    // out of the rest of the frame, which also ends with a scene load.
    J::Hook = [&](LifecycleProbe& probe, std::string_view step) {
        if (probe.Name() != "P" || step != "Update") return;
        Object::Destroy(Engine::Current().Find("Doomed"));
        Engine::Current().LoadScene("LoadedAtTheEndOfTheFrame");
    };
    // 0.05 s holds two fixed steps of 0.02 s.
    h.Step(1, 0.05f);
    // Start comes before the first fixed step, and each fixed step is followed by its own physics
    // phase. Deferred destruction runs after rendering and before the scene change. The unload
    // notice falls between the last OnDestroy of the old scene and the first Awake of the new one.
    EXPECT_THAT(J::Journal,
                ElementsAre("(1) input", "P.Start", "Doomed.Start", "P.FixedUpdate", "Doomed.FixedUpdate",
                            "(3) physics", "P.FixedUpdate", "Doomed.FixedUpdate", "(3) physics", "P.Update",
                            "(5) tasks", "(6) tweens", "P.LateUpdate", "(7) rig", "(8) render", "Doomed.OnDisable",
                            "Doomed.OnDestroy", "P.OnDisable", "P.OnDestroy", "(9) unloaded", "Next.Awake",
                            "Next.OnEnable"));
}

TEST_F(LifecycleTest, FixedStepsFollowTheElapsedTime) {
    auto* probe = GameObject::Create("P")->AddComponent<LifecycleProbe>();
    // Counts in the raw journal, because Entries and StepsOf leave fixed steps out.
    auto fixedSteps = [] {
        return std::count(J::Journal.begin(), J::Journal.end(), std::string("P.FixedUpdate"));
    };
    h.Step(60);  // one second of 1/60 s frames holds fifty steps of 0.02 s
    // Neither 1/60 nor 0.02 is exact in binary, so this also checks that rounding neither loses
    // nor adds a step over the second.
    EXPECT_EQ(fixedSteps(), 50);
    EXPECT_EQ(probe->updates, 60);
}

TEST_F(LifecycleTest, AComponentUpdatesAtMostOncePerFrame) {
    h.LoadScene("Lifecycle");
    h.Step();
    // B switches A off and on again after A already ran its Update this frame.
    J::Hook = [&](LifecycleProbe& probe, std::string_view step) {
        if (probe.Name() != "B" || step != "Update") return;
        Engine::Current().Find("A")->SetActive(false);
        h.Find("A")->SetActive(true);
    };
    h.Step();
    // One Update from the first frame and one from this frame.
    EXPECT_EQ(Probe("A")->updates, 2);
    EXPECT_EQ(Probe("A1")->updates, 2);
}

TEST_F(LifecycleTest, AComponentAddedToADestroyedObjectIsDestroyedWithIt) {
    GameObject* go = GameObject::Create("Gone");
    Object::Destroy(go);
    // The new component counts as destroyed from the start, so it gets no Awake and, for that
    // reason, no OnDestroy at the end of the frame either.
    auto* probe = go->AddComponent<LifecycleProbe>();
    Handle<LifecycleProbe> handle = probe;
    EXPECT_TRUE(probe->IsDestroyed());
    EXPECT_TRUE(handle == nullptr);
    h.Step();
    EXPECT_THAT(J::StepsOf("Gone"), IsEmpty());
}

class FaultyCallbackTest : public CoreTest, public ::testing::WithParamInterface<const char*> {};

// One faulty object must not stop the others: the exception is logged at error level and the frame goes on.
TEST_P(FaultyCallbackTest, IsLoggedAtErrorLevelAndTheOthersStillRun) {
    // One of the eight step names. It is given to throwIn and is also the end of the expected
    // message.
    const std::string step = GetParam();
    GameObject* go = GameObject::Create("Faulty");
    go->SetActive(false);  // so the step to throw in is set before Awake
    auto* faulty = go->AddComponent<LifecycleProbe>();
    faulty->throwIn = step;
    go->SetActive(true);
    // Created after the faulty one, so it runs after it in every pass.
    GameObject::Create("Healthy")->AddComponent<LifecycleProbe>();
    // Two frames of 1/60 s pass the 0.02 s mark once, so the FixedUpdate case gets a step to throw
    // in. One frame would be too short.
    h.Step(2);
    // Destroying both objects brings the last two steps, which the OnDisable and OnDestroy cases
    // need.
    Object::Destroy(faulty->gameObject());
    Object::Destroy(h.Find("Healthy"));
    h.Step();
    // Record builds the same text from the object's name and the step, so the message shows which
    // object failed and where.
    const std::string message = "Faulty failed in " + step;
    EXPECT_TRUE(h.Log().Contains(LogLevel::Error, message)) << message;
    EXPECT_EQ(J::StepsOf("Healthy"),
              std::vector<std::string>({"Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate",
                                        "OnDisable", "OnDestroy"}));
    EXPECT_NE(J::IndexOf("Healthy.FixedUpdate"), -1);
    // The faulty object still got the steps that follow the one that threw.
    EXPECT_NE(J::IndexOf("Faulty.OnDestroy"), -1);
}

INSTANTIATE_TEST_SUITE_P(Steps, FaultyCallbackTest,
                         ::testing::Values("Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate",
                                           "OnDisable", "OnDestroy"),
                         [](const auto& info) { return std::string(info.param); });

// A run-ending failure escapes the catch around callbacks, but only once the step that raised it has finished.
TEST_F(LifecycleTest, AFailedRunThrowsAtTheEndOfTheSceneLoadThatFailedIt) {
    // FailRun stores the exception and returns, so this Awake ends normally and the rest of the
    // load goes on.
    J::Hook = [](LifecycleProbe& probe, std::string_view step) {
        if (probe.Name() == "A" && step == "Awake")
            Engine::Current().FailRun(std::make_exception_ptr(std::runtime_error("the save cannot be loaded")));
    };
    // The inner handler checks the text and throws again, so that the outer check still sees the
    // exception and its type.
    EXPECT_THROW(
        {
            try {
                h.LoadScene("Lifecycle");
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "the save cannot be loaded");
                throw;
            }
        },
        std::runtime_error);
    // B comes after A, so its steps show that the load was completed before the exception came
    // out.
    EXPECT_THAT(J::StepsOf("B"), ElementsAre("Awake", "OnEnable"));
    // The failure goes to the caller alone. It is not logged as a faulty callback would be.
    EXPECT_EQ(h.Log().Count(LogLevel::Error), 0u);
}

TEST_F(LifecycleTest, AFailedRunThrowsAtTheEndOfTheFrameThatFailedItAndDropsItsSceneLoad) {
    h.LoadScene("Lifecycle");
    h.Step();
    J::Hook = [](LifecycleProbe& probe, std::string_view step) {
        if (probe.Name() != "A" || step != "Update") return;
        // A load is pending when the run fails, and it must be dropped, not carried out before the
        // throw or in the next frame.
        Engine::Current().LoadScene("LoadedAtTheEndOfTheFrame");
        Engine::Current().FailRun(std::make_exception_ptr(std::runtime_error("first")));
        // Only the first failure is kept, so a later one cannot hide the cause.
        Engine::Current().FailRun(std::make_exception_ptr(std::runtime_error("second")));
    };
    try {
        h.Step();
        ADD_FAILURE() << "the frame did not throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first");
    }
    // B runs after A, so its LateUpdate shows that the frame went on to its later steps.
    EXPECT_NE(J::IndexOf("B.LateUpdate"), -1);
    EXPECT_EQ(h.Engine().ActiveSceneName(), "Lifecycle");
    EXPECT_FALSE(h.Engine().SceneLoadPending());
    // Without this the next Update of A would fail the run again. The step below then shows that
    // the stored exception is thrown once and not repeated.
    J::Hook = nullptr;
    EXPECT_NO_THROW(h.Step());
}

class ThrowingSystem final : public EngineSystem {
public:
    // Asks for one phase only, so Run throws exactly once in each frame.
    uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Tasks); }
    void Run(FramePhase) override { throw std::runtime_error("the task queue broke"); }
};

TEST_F(LifecycleTest, AFaultySystemIsLoggedAndTheFrameGoesOn) {
    h.Engine().System<ThrowingSystem>();
    auto* probe = GameObject::Create("P")->AddComponent<LifecycleProbe>();
    h.Step(2);
    // Two frames, one error each: the system stays registered and runs again after it has thrown.
    EXPECT_EQ(h.Log().Count(LogLevel::Error), 2u);
    EXPECT_TRUE(h.Log().Contains(LogLevel::Error, "the task queue broke"));
    // The tasks phase lies between Update and LateUpdate, so the LateUpdate entries show that the
    // frame continued past the exception.
    EXPECT_THAT(J::StepsOf("P"), ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update",
                                             "LateUpdate"));
    EXPECT_EQ(probe->updates, 2);
}

}  // namespace
}  // namespace engine
