/*
 * Copies scene objects, prefabs and components with Instantiate and checks the copy's name,
 * placement, references and creation steps. The fixture loads the Workshop scene, steps it once
 * and then resets LifecycleProbe, whose static journal the tests compare with the steps they
 * expect. Probes also call a static hook at their steps, which two tests use to destroy parts of a
 * copy while it is being made. Linker carries the references and plain fields whose copying is
 * compared.
 */
#include "../core/CoreTest.h"
#include "../core/LifecycleProbe.h"
#include "../core/Linker.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using J = LifecycleProbe;

// Compares axis by axis within 1e-4, because positions and angles that went through parent and
// rotation math need not come back bit for bit.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class InstantiateTest : public CoreTest {
protected:
    void SetUp() override {
        h.LoadScene("Workshop");
        h.Step();
        // The reset comes last, so steps journaled while the scene loaded cannot upset the exact
        // journal comparisons in the tests.
        J::Reset();
    }
};

TEST_F(InstantiateTest, ALiveCopyCarriesItsTreeAndRunsItsCreationStepsInsideTheCall) {
    GameObject* original = h.Find("Crate");
    GameObject* copy = Instantiate(original);

    // Creation and enable steps ran inside the call; the inactive grandchild is not created yet.
    EXPECT_THAT(J::Journal, ElementsAre("Crate(Clone).Awake", "Crate(Clone).OnEnable", "Lid.Awake", "Lid.OnEnable"));
    EXPECT_EQ(copy->Name(), "Crate(Clone)");
    EXPECT_EQ(copy->Tag(), "Box");
    ExpectNear(copy->transform()->Position(), original->transform()->Position());
    ExpectNear(copy->transform()->EulerAngles(), original->transform()->EulerAngles());

    ASSERT_EQ(copy->transform()->ChildCount(), 1);
    GameObject* lid = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(lid->Name(), "Lid");
    // The path finds the original's lid, so a different pointer proves the child was duplicated
    // and not shared.
    EXPECT_NE(lid, h.Find("Crate/Lid"));
    GameObject* hinge = lid->transform()->Find("Hinge")->gameObject();
    // Two separate flags have to survive the copy: the object's own active state and the enabled
    // state of its component.
    EXPECT_FALSE(hinge->ActiveSelf());
    EXPECT_FALSE(hinge->GetComponent<LifecycleProbe>()->Enabled());

    auto* linker = copy->GetComponent<Linker>();
    EXPECT_EQ(linker->target.Get(), lid);                                   // inside: remapped
    EXPECT_EQ(linker->probe.Get(), lid->GetComponent<LifecycleProbe>());  // inside: remapped
    EXPECT_EQ(linker->anchor.Get(), h.Find("World")->transform());          // outside: kept
    EXPECT_EQ(linker->count, 4);
    EXPECT_EQ(linker->label, "crate");
    EXPECT_EQ(linker->note, std::optional<std::string>("n"));
    EXPECT_EQ(linker->offset, Vector3(1, 2, 3));
    // 128/255 is about 0.502, which has no exact float form, hence a tolerance here where the
    // other fields are compared exactly.
    EXPECT_NEAR(linker->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_THAT(linker->steps, ElementsAre(1, 2));

    h.Step();
    // Awake and OnEnable are left from the call itself. The step adds Start, Update and LateUpdate
    // once each and repeats neither of the first two.
    EXPECT_THAT(J::StepsOf("Crate(Clone)"), ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate"));
    // The original is untouched.
    EXPECT_EQ(original->GetComponent<Linker>()->target.Get(), h.Find("Crate/Lid"));
}

TEST_F(InstantiateTest, ACopyOfAnInactiveTemplateIsCreatedOnItsFirstActivation) {
    GameObject* copy = Instantiate(h.Find("Template"));
    EXPECT_FALSE(copy->ActiveSelf());
    // Nothing is journaled while the copy stays inactive. SetActive then runs Awake and OnEnable,
    // in that order, before it returns.
    EXPECT_THAT(J::Journal, IsEmpty());
    copy->SetActive(true);
    EXPECT_THAT(J::Journal, ElementsAre("Template(Clone).Awake", "Template(Clone).OnEnable"));
}

TEST_F(InstantiateTest, PlacementUnderAParentAndAtAGivenPose) {
    GameObject* original = h.Find("Crate");
    GameObject* holder = GameObject::Create("Holder");
    // The offset makes local and world placement differ: a copy that kept the template's world
    // position would fail the local check below.
    holder->transform()->SetPosition({10, 0, 0});

    // Under a parent the copy keeps the template's local placement.
    GameObject* local = Instantiate(original, holder->transform());
    EXPECT_EQ(local->Parent(), holder);
    ExpectNear(local->transform()->LocalPosition(), original->transform()->LocalPosition());

    // At a pose the copy takes that world position and rotation, under the parent or not.
    GameObject* placed = Instantiate(original, Vector3{3, 4, 0}, Quaternion::Euler(0, 180, 0), holder->transform());
    EXPECT_EQ(placed->Parent(), holder);
    // The pose is in world space even with a parent: under a holder at x = 10, a world x of 3 is a
    // local x of -7.
    ExpectNear(placed->transform()->Position(), {3, 4, 0});
    ExpectNear(placed->transform()->EulerAngles(), {0, 180, 0});
}

TEST_F(InstantiateTest, APrefabCopyIsNamedAfterItsRootAndItsReferencesPointIntoTheCopy) {
    auto prefab = Resources::Load<Prefab>("Crate");
    ASSERT_NE(prefab, nullptr);
    GameObject* first = Instantiate(*prefab);
    GameObject* second = Instantiate(*prefab, Vector3{0, -5, 0}, Quaternion::Identity());
    EXPECT_EQ(first->Name(), "Crate(Clone)");
    ExpectNear(first->transform()->Position(), {1, 2, 0});
    ExpectNear(second->transform()->Position(), {0, -5, 0});
    // Each copy must point at its own lid. With two copies of one prefab, a reference resolved
    // once and shared between them would fail for at least one.
    EXPECT_EQ(first->GetComponent<Linker>()->target.Get(), first->transform()->Find("Lid")->gameObject());
    EXPECT_EQ(second->GetComponent<Linker>()->target.Get(), second->transform()->Find("Lid")->gameObject());
    // Both copies have the same name, so the journal holds one round of creation steps for each
    // call.
    EXPECT_THAT(J::StepsOf("Crate(Clone)"), ElementsAre("Awake", "OnEnable", "Awake", "OnEnable"));
}

TEST_F(InstantiateTest, CopyingAComponentReturnsItsCounterpart) {
    auto* original = h.Find("Crate")->GetComponent<Linker>();
    // Passing a component copies its whole game object; what comes back is the matching component
    // of the new object, not the object.
    Linker* copy = Instantiate(original);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->gameObject()->Name(), "Crate(Clone)");
}

// The counterpart is the copy's component at the template's place, whatever the copy's creation steps do.
TEST_F(InstantiateTest, CopyingAComponentReturnsItsCounterpartWhenAnEarlierSiblingDestroysItselfInAwake) {
    // The linker is the second component. If the copy were looked up by index in a list that had
    // already lost its first entry, it would land on the later probe in one round and past the end
    // in the other.
    for (bool laterSibling : {true, false}) {
        SCOPED_TRACE(laterSibling ? "a probe after it" : "nothing after it");
        GameObject* go = GameObject::Create("Pooled");
        go->AddComponent<LifecycleProbe>();
        auto* original = go->AddComponent<Linker>();
        original->count = 11;
        if (laterSibling) go->AddComponent<LifecycleProbe>();
        J::Hook = [](LifecycleProbe& probe, std::string_view step) {
            // The name keeps the hook away from other objects, and the index check limits it to
            // the copy's first component. Without that check the later probe would destroy itself
            // too.
            if (step == "Awake" && probe.Name() == "Pooled(Clone)" && probe.gameObject()->Components()[0].get() == &probe)
                Object::Destroy(&probe);
        };
        Linker* copy = Instantiate(original);
        // The hook is static, so it is cleared before an assertion can leave the test and before
        // the next round builds its objects.
        J::Hook = nullptr;
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->gameObject()->Name(), "Pooled(Clone)");
        // The destroyed probe has not given up its slot yet, so the linker is still at index 1, as
        // in the template.
        EXPECT_EQ(copy, copy->gameObject()->Components()[1].get());
        EXPECT_EQ(copy->count, 11);
    }
}

// The duplicate singleton pattern: the copy's creation step destroys the copy.
TEST_F(InstantiateTest, ACopyThatDestroysItselfInAwakeComesBackAsNone) {
    GameObject* go = GameObject::Create("Single");
    auto* original = go->AddComponent<Linker>();
    go->AddComponent<LifecycleProbe>();
    J::Hook = [](LifecycleProbe& probe, std::string_view step) {
        if (step == "Awake" && probe.Name() == "Single(Clone)") Object::Destroy(probe.gameObject());
    };
    Linker* copy = nullptr;
    EXPECT_NO_THROW(copy = Instantiate(original, Vector3{1, 2, 0}, Quaternion::Identity()));
    EXPECT_EQ(copy, nullptr);
    h.Step();
    // Destroying the object in Awake cuts its start short: OnEnable and Start never come, and
    // after the step OnDestroy is the only other entry.
    EXPECT_THAT(J::StepsOf("Single(Clone)"), ElementsAre("Awake", "OnDestroy"));
}

// What was destroyed this frame reads as gone, so a copy made now neither brings it back nor counts it.
TEST_F(InstantiateTest, PartsDestroyedThisFrameAreNotCopied) {
    GameObject* crate = h.Find("Crate");
    GameObject* lid = h.Find("Crate/Lid");
    auto* linker = crate->GetComponent<Linker>();
    auto* second = lid->AddComponent<LifecycleProbe>();
    // The reference names the lid's second probe. With the first one destroyed it is at index 0 in
    // the copy, so remapping by the template's raw index 1 would miss it.
    linker->probe = second;
    Object::Destroy(crate->GetComponent<LifecycleProbe>());  // the sibling before the linker
    Object::Destroy(lid->GetComponent<LifecycleProbe>());    // the sibling before the referenced probe
    Object::Destroy(h.Find("Crate/Lid/Hinge"));

    Linker* copy = Instantiate(linker);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject()->Name(), "Crate(Clone)");
    EXPECT_EQ(copy->gameObject()->Components().size(), 1u);
    GameObject* lidCopy = copy->gameObject()->transform()->Find("Lid")->gameObject();
    EXPECT_EQ(lidCopy->transform()->ChildCount(), 0);
    ASSERT_EQ(lidCopy->Components().size(), 1u);
    EXPECT_EQ(copy->probe.Get(), lidCopy->Components()[0].get());
}

TEST_F(InstantiateTest, APrefabWithTwoRootsIsRefusedBeforeAnythingIsBuilt) {
    auto prefab = Resources::Load<Prefab>("TwoRoots");
    ASSERT_NE(prefab, nullptr);
    // Counted after the prefab is loaded, so only objects made by Instantiate could change the
    // number.
    const size_t before = h.Engine().ObjectCount();
    EXPECT_THROW(Instantiate(*prefab), SceneDataError);
    EXPECT_EQ(h.Engine().ObjectCount(), before);
    EXPECT_THAT(J::Journal, IsEmpty());
}

TEST_F(InstantiateTest, CopyingNothingOrADestroyedObjectThrows) {
    GameObject* crate = h.Find("Crate");
    // The cast gives the null a type, which a bare nullptr lacks, and so selects the GameObject
    // overload.
    EXPECT_THROW(Instantiate(static_cast<GameObject*>(nullptr)), std::invalid_argument);
    Object::Destroy(crate);
    // No step is needed in between: an object counts as destroyed as soon as Destroy has been
    // called on it.
    EXPECT_THROW(Instantiate(crate), std::invalid_argument);
}

}  // namespace
}  // namespace engine
