/*
 * Checks how objects and components are found: by type across the scene, by name or path, along
 * the hierarchy, and through handles. Each test gets a new harness h from the fixture and either
 * loads the Lifecycle scene or builds a few objects by hand. The shared rules are that inactive
 * objects are left out of engine lookups unless asked for, and that a destroyed object or
 * component vanishes at the Destroy call, although the destruction is carried out only in the next
 * Step.
 */
#include "CoreTest.h"
#include "LifecycleProbe.h"
#include "Linker.h"
#include "engine/core/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Not derived from Component, so lookups by this type show that any class a component implements
// can be asked for.
class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greeting() const = 0;
};

// The IGreeter part is a separate base inside the object, so a lookup must convert the pointer and
// not merely reinterpret the component's address.
class Greeter final : public Component, public IGreeter {
public:
    std::string Greeting() const override { return "hello from " + Name(); }
};

using ObjectLookupTest = CoreTest;

// Keeps the order of the probes, so a match on the names checks the order too and a failure prints
// readable text.
std::vector<std::string> NamesOf(const std::vector<LifecycleProbe*>& probes) {
    std::vector<std::string> names;
    for (auto* p : probes) names.push_back(p->Name());
    return names;
}

TEST_F(ObjectLookupTest, FindObjectsOfTypeKeepsCreationOrderAndSkipsInactiveUnlessAsked) {
    h.LoadScene("Lifecycle");
    auto& engine = h.Engine();
    // Off is found without the flag, despite its name; only Sleeper and SleeperChild need it.
    EXPECT_THAT(NamesOf(engine.FindObjectsOfType<LifecycleProbe>()), ElementsAre("A", "A1", "B", "Off"));
    EXPECT_THAT(NamesOf(engine.FindObjectsOfType<LifecycleProbe>(true)),
                ElementsAre("A", "A1", "B", "Sleeper", "SleeperChild", "Off"));

    // Later objects come last; a destroyed one drops out at once and the others keep their order.
    GameObject::Create("Late")->AddComponent<LifecycleProbe>();
    Object::Destroy(h.Find("A1"));
    EXPECT_THAT(NamesOf(engine.FindObjectsOfType<LifecycleProbe>()), ElementsAre("A", "B", "Off", "Late"));
    // The step carries out the destruction, and the result must be the same on both sides of it.
    h.Step();
    EXPECT_THAT(NamesOf(engine.FindObjectsOfType<LifecycleProbe>()), ElementsAre("A", "B", "Off", "Late"));
    // The single lookup gives the first match in creation order, or null when there is none.
    EXPECT_EQ(engine.FindObjectOfType<LifecycleProbe>()->Name(), "A");
    EXPECT_EQ(engine.FindObjectOfType<Linker>(), nullptr);
}

// The per-frame walk (ForEachObjectOfType) reads an index the engine keeps; it must give what the scan of every
// object gives, in the same order (draw order ties and the main camera depend on it), through every change.
TEST_F(ObjectLookupTest, TheIndexedWalkGivesWhatTheFullScanGivesThroughEveryChange) {
    auto& engine = h.Engine();
    auto indexed = [&] {
        std::vector<LifecycleProbe*> walked;
        engine.ForEachObjectOfType<LifecycleProbe>([&](LifecycleProbe* p) {
            walked.push_back(p);
            return true;
        });
        return walked;
    };
    // Built before the first walk: the index is filled from the objects there are.
    h.LoadScene("Lifecycle");
    // This first walk fills the index, so the changes below test how it is kept up to date, not
    // how it is first built.
    EXPECT_THAT(NamesOf(indexed()), ElementsAre("A", "A1", "B", "Off"));

    // The changes run in this order on one scene and build on each other: Sleeper is woken and A
    // switched off before the child moves from one to the other. Each lambda finds its objects
    // when it runs, so the names refer to the scene as it is by then.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a component added to an early object", [&] { h.Find("A")->AddComponent<LifecycleProbe>(); }},
        {"a new object", [&] { GameObject::Create("Late")->AddComponent<LifecycleProbe>(); }},
        {"an object destroyed", [&] { Object::Destroy(h.Find("A/A1")); }},
        {"the destroy carried out", [&] { h.Step(); }},
        {"a component destroyed", [&] { Object::Destroy(h.Find("B")->GetComponent<LifecycleProbe>()); }},
        {"an inactive tree woken", [&] { h.Find("Sleeper")->SetActive(true); }},
        {"an object switched off", [&] { h.Find("A")->SetActive(false); }},
        {"a child moved under an inactive parent", [&] {
             // The harness lookup is needed here because A was switched off by the change before,
             // and engine.Find would give null.
             h.Find("Sleeper/SleeperChild")->transform()->SetParent(h.Find("A")->transform());
         }},
        {"a scene loaded again", [&] { h.LoadScene("Lifecycle"); }},
    };
    for (const auto& [change, apply] : changes) {
        apply();
        // Compares pointers, not names: A carries two probes after the first change, and names
        // would not show them swapped.
        EXPECT_EQ(indexed(), engine.FindObjectsOfType<LifecycleProbe>()) << "after " << change;
    }

    // The walk stops when asked.
    int visited = 0;
    // The callback returns true at the first probe (1 < 2) and false at the second (2 < 2), so the
    // walk ends there although the scene has four active probes.
    engine.ForEachObjectOfType<LifecycleProbe>([&](LifecycleProbe*) { return ++visited < 2; });
    EXPECT_EQ(visited, 2);
}

TEST_F(ObjectLookupTest, FindTakesANameOrAPathAndOnlyActiveObjects) {
    h.LoadScene("Lifecycle");
    auto& engine = h.Engine();
    // A bare name also finds an object below the root, here the same one that the path names.
    EXPECT_EQ(engine.Find("A1"), h.Find("A/A1"));
    EXPECT_EQ(engine.Find("A/A1")->Name(), "A1");
    EXPECT_EQ(engine.Find("Sleeper"), nullptr);
    EXPECT_EQ(engine.Find("Sleeper/SleeperChild"), nullptr);
    EXPECT_EQ(engine.Find("A/Nobody"), nullptr);
    EXPECT_NE(h.Find("Sleeper/SleeperChild"), nullptr);  // the harness finds inactive ones too
}

TEST_F(ObjectLookupTest, ComponentLookupsWalkTheHierarchyAndAcceptInterfaces) {
    // Root and Leaf get a greeter and Middle, between them, only a probe, so searching up and
    // searching down from Middle must give different greeters.
    GameObject* root = GameObject::Create("Root");
    GameObject* middle = GameObject::Create("Middle", root->transform());
    GameObject* leaf = GameObject::Create("Leaf", middle->transform());
    auto* rootGreeter = root->AddComponent<Greeter>();
    auto* leafGreeter = leaf->AddComponent<Greeter>();
    auto* middleProbe = middle->AddComponent<LifecycleProbe>();

    EXPECT_EQ(leaf->GetComponentInParent<IGreeter>(), leafGreeter);  // itself first
    EXPECT_EQ(middle->GetComponentInParent<IGreeter>(), rootGreeter);
    EXPECT_EQ(leaf->GetComponentInParent<LifecycleProbe>(), middleProbe);
    EXPECT_EQ(root->GetComponentInParent<LifecycleProbe>(), nullptr);
    // GetComponent stays on its own object: Middle has no greeter, although its parent and its
    // child do.
    EXPECT_EQ(middleProbe->GetComponent<IGreeter>(), nullptr);
    EXPECT_EQ(middle->GetComponentInChildren<IGreeter>(), leafGreeter);
    // The search down includes the object it starts from, so Root's own greeter makes the second.
    EXPECT_EQ(root->GetComponentsInChildren<IGreeter>().size(), 2u);
    EXPECT_EQ(h.Engine().FindObjectsOfType<IGreeter>().size(), 2u);
    EXPECT_EQ(root->GetComponent<IGreeter>()->Greeting(), "hello from Root");

    // Inactive parts are left out unless asked for.
    leaf->SetActive(false);
    EXPECT_EQ(middle->GetComponentInChildren<IGreeter>(), nullptr);
    EXPECT_EQ(middle->GetComponentInChildren<IGreeter>(true), leafGreeter);
    // Root's greeter is the one left, as switching Leaf off does not affect its parents.
    EXPECT_EQ(h.Engine().FindObjectsOfType<IGreeter>().size(), 1u);

    // A handle of an interface type reads as none once its component is destroyed.
    Handle<IGreeter> handle = rootGreeter;
    EXPECT_EQ(handle->Greeting(), "hello from Root");
    Object::Destroy(rootGreeter);
    EXPECT_TRUE(handle == nullptr);
    EXPECT_EQ(root->GetComponent<IGreeter>(), nullptr);
    // Root itself still exists; the search up from Middle reaches it and finds the greeter gone.
    EXPECT_EQ(middle->GetComponentInParent<IGreeter>(), nullptr);
}

TEST_F(ObjectLookupTest, HandlesReadAsNoneFromTheDestroyCallOn) {
    GameObject* go = GameObject::Create("Target");
    auto* probe = go->AddComponent<LifecycleProbe>();
    Handle<GameObject> object = go;
    Handle<Transform> transform = go->transform();
    Handle<LifecycleProbe> component = probe;
    Handle<Component> base = component;  // converts to a base type
    EXPECT_TRUE(object == go);
    EXPECT_TRUE(base == probe);
    EXPECT_EQ(transform->gameObject(), go);

    // Destroying an object takes its transform and components with it, so all four handles turn
    // null at once, before any step.
    Object::Destroy(go);
    EXPECT_TRUE(object == nullptr);
    EXPECT_TRUE(transform == nullptr);
    EXPECT_TRUE(component == nullptr);
    EXPECT_TRUE(base == nullptr);
    EXPECT_FALSE(static_cast<bool>(object));
    // Comparing and Get report a missing target quietly, while reaching through the handle with an
    // arrow or a star throws.
    EXPECT_THROW(component->updates++, MissingReferenceError);

    h.Step();  // the memory is gone now; the handles still read as none
    // The raw pointers go and probe dangle from here on, so only the handles may be used.
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_EQ(component.Get(), nullptr);
    Handle<GameObject> empty;
    EXPECT_TRUE(empty == nullptr);
    EXPECT_THROW((void)*empty, MissingReferenceError);
}

TEST_F(ObjectLookupTest, DestroyingAComponentLeavesHandlesToItsObjectAlive) {
    GameObject* go = GameObject::Create("Target");
    Handle<LifecycleProbe> probe = go->AddComponent<LifecycleProbe>();
    Handle<GameObject> object = go;
    // Destroying a component does not reach up to its object, unlike the other direction in the
    // test above.
    Object::Destroy(probe.Get());
    h.Step();
    EXPECT_TRUE(probe == nullptr);
    EXPECT_TRUE(object == go);
    // The object must also have dropped the component from its own list, not just the handle to
    // it.
    EXPECT_THAT(go->GetComponents<LifecycleProbe>(), IsEmpty());
}

}  // namespace
}  // namespace engine
