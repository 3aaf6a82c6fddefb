/*
 * Checks that scene and prefab data become the right objects, and that bad data is refused as a
 * whole. Good scenes are loaded through the harness and their fields compared one by one: values
 * from the file, defaults from the component's initialisers, prefab values and the overrides laid
 * over them. Broken ones must throw SceneDataError with a message that locates the fault, and
 * leave neither objects nor lifecycle entries behind. The last test builds the shipped scenes
 * instead of the fixtures.
 */
#include "CoreTest.h"
#include "LifecycleProbe.h"
#include "Linker.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Instantiate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using J = LifecycleProbe;

using SceneBuilderTest = CoreTest;

TEST_F(SceneBuilderTest, ReadsEveryKindOfFieldAndKeepsDefaultsForMissingOnes) {
    h.LoadScene("Fields");
    GameObject* holder = h.Find("Holder");
    GameObject* target = h.Find("Holder/Target");
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(holder->Tag(), "Player");
    EXPECT_EQ(holder->transform()->LocalPosition(), Vector3(1, 2, 0));
    // Angles are compared with a tolerance, while the position and scale around them must match
    // exactly.
    EXPECT_NEAR(holder->transform()->LocalEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(holder->transform()->LocalScale(), Vector3(2, 2, 1));

    auto* linker = holder->GetComponent<Linker>();
    EXPECT_EQ(linker->target.Get(), target);
    EXPECT_EQ(linker->anchor.Get(), target->transform());
    // {"id": 2, "c": 1} names the second component of the object; a plain id the first of the type.
    EXPECT_EQ(linker->probe.Get(), target->Components()[1].get());
    EXPECT_EQ(linker->count, -3);
    // 255 is the largest value the uint8_t field holds; the BrokenOutOfRange case below shows 300
    // being refused instead of wrapping to 44.
    EXPECT_EQ(linker->level, 255);
    EXPECT_EQ(linker->speed, 2.0f);
    EXPECT_EQ(linker->label, "default");
    EXPECT_FALSE(linker->note.has_value());
    EXPECT_EQ(linker->offset, Vector3(1, 2, 3));
    EXPECT_NEAR(linker->tint.r, 1.0f, 1e-6f);
    // An alpha of 128 out of 255 reads as about 0.502, so colour channels end up in the range 0 to
    // 1.
    EXPECT_NEAR(linker->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_THAT(linker->steps, ElementsAre(4, 5, 6));

    auto* defaults = h.Find("Defaults")->GetComponent<Linker>();
    // 7 is the member initialiser in Linker. The note two lines down is set, so a component can
    // mix fields from the file with defaults.
    EXPECT_EQ(defaults->count, 7);
    EXPECT_EQ(defaults->label, "default");
    EXPECT_EQ(defaults->note, std::optional<std::string>("set"));
    EXPECT_TRUE(defaults->target == nullptr);
}

TEST_F(SceneBuilderTest, APlacedPrefabTakesItsOverridesAndItsChildrenCanBeReferenced) {
    h.LoadScene("Placed");
    GameObject* crate = h.Find("Floor/Crate 1");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->Tag(), "Box");  // from the prefab
    EXPECT_EQ(crate->transform()->LocalPosition(), Vector3(5, 0, 0));  // the scene's placement wins

    auto* linker = crate->GetComponent<Linker>();
    EXPECT_EQ(linker->count, 9);          // overridden
    EXPECT_EQ(linker->label, "crate");    // kept from the prefab
    EXPECT_EQ(linker->offset, Vector3(1, 2, 0));
    EXPECT_EQ(linker->target.Get(), h.Find("Floor"));         // an override refers to the scene
    EXPECT_EQ(linker->anchor.Get(), h.Find("Floor/Crate 1/Lid")->transform());  // the prefab's own reference

    auto* lidProbe = h.Find("Floor/Crate 1/Lid")->GetComponent<LifecycleProbe>();
    EXPECT_FALSE(lidProbe->Enabled());
    // Awake runs even though the probe is disabled, and ElementsAre allows no other step beside
    // it.
    EXPECT_THAT(J::StepsOf("Lid"), ElementsAre("Awake"));

    auto* pointer = h.Find("Pointer")->GetComponent<Linker>();
    // An object outside the prefab refers to a child inside the placed copy, so the reference must
    // lead to this copy's Lid.
    EXPECT_EQ(pointer->target.Get(), h.Find("Floor/Crate 1/Lid"));
    EXPECT_EQ(pointer->probe.Get(), lidProbe);
}

// One row of the table below. The scene name has no folder or extension; it also becomes the
// test's name, so it must be unique and hold only letters, digits or underscores.
struct BrokenScene {
    const char* scene;
    // Each text is searched for on its own, so their order in the message is not checked.
    std::vector<std::string> mentions;  // besides the file
};

// Joins the harness of CoreTest with the table row that GetParam returns.
class BrokenSceneTest : public CoreTest, public ::testing::WithParamInterface<BrokenScene> {};

// Every error names the file, the object and the field.
TEST_P(BrokenSceneTest, FailsWithAMessageNamingTheFileTheObjectAndTheField) {
    const auto& param = GetParam();
    try {
        h.LoadScene(param.scene);
        // Reached only when nothing was thrown. An exception of another type is not caught here
        // and fails the test too.
        FAIL() << "the scene built";
    } catch (const SceneDataError& e) {
        const std::string message = e.what();
        EXPECT_THAT(message, HasSubstr("scenes/" + std::string(param.scene) + ".json"));
        for (const auto& text : param.mentions) EXPECT_THAT(message, HasSubstr(text));
    }
    // Objects built before the fault was met must be gone as well, with no Step needed.
    EXPECT_EQ(h.Engine().ObjectCount(), 0u);
}

// The misspelt field names must stay as they are, because they have to match the text in the
// error. BrokenId expects a position, '#2', since that object has no usable id to be named by.
// BrokenPrefabField expects two places, the object in the scene and the one inside the prefab
// file.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSceneTest,
    ::testing::Values(
        BrokenScene{"BrokenUnknownType", {"object 'Hero' (id 1)", "field 'type'", "unknown component type 'NoSuchComponent'"}},
        BrokenScene{"BrokenUnknownField", {"object 'Hero' (id 1)", "component 'Linker'", "field 'cuont': unknown field"}},
        BrokenScene{"BrokenObjectField", {"object 'Hero' (id 1)", "field 'positon': unknown field"}},
        BrokenScene{"BrokenDanglingReference", {"object 'Hero' (id 1)", "field 'target'", "dangling reference to id 42"}},
        BrokenScene{"BrokenWrongType", {"object 'Hero' (id 1)", "field 'count'", "expected an integer, found string"}},
        BrokenScene{"BrokenWrongVector", {"object 'Hero' (id 1)", "field 'offset'"}},
        BrokenScene{"BrokenOutOfRange", {"object 'Hero' (id 1)", "field 'level'", "300 is out of range"}},
        BrokenScene{"BrokenParent", {"object 'Hero' (id 1)", "field 'parent'", "dangling reference"}},
        BrokenScene{"BrokenParentCycle", {"object 'Sidekick' (id 2)", "field 'parent'", "cycle"}},
        BrokenScene{"BrokenId", {"object #2 'Nameless'", "field 'id': expected an integer"}},
        BrokenScene{"BrokenOverrideKey", {"object 'Hero' (id 1)", "override of 'Hero' component 'Linker'",
                                          "field 'feilds': unknown field"}},
        BrokenScene{"BrokenOverrideFields", {"object 'Hero' (id 1)", "override of 'Hero' component 'Linker'",
                                             "field 'fields': expected an object"}},
        BrokenScene{"BrokenOverrideTarget", {"object 'Hero' (id 1)", "override of 'Lid' component 'Linker'",
                                             "no such component"}},
        BrokenScene{"BrokenPrefabField",
                    {"object id 2", "prefabs/BrokenLid.json", "object 'Lid' (id 2)", "field 'colour': unknown field"}}),
    [](const auto& info) { return std::string(info.param.scene); });

TEST_F(SceneBuilderTest, AFailedBuildLeavesNoObjectsAndCreatesNothing) {
    EXPECT_THROW(h.LoadScene("BrokenAfterGoodObjects"), SceneDataError);
    EXPECT_EQ(h.Engine().ObjectCount(), 0u);
    EXPECT_THAT(J::Journal, IsEmpty());
    // A Step would run any lifecycle call still queued from the failed build; the journal must
    // stay empty after it too.
    h.Step();
    EXPECT_THAT(J::Journal, IsEmpty());
}

TEST_F(SceneBuilderTest, AFailedCopyUnderAParentLeavesTheParentAsItWas) {
    GameObject* parent = GameObject::Create("Parent");
    // Counted after Parent is created, so the final comparison expects Parent to survive and
    // nothing to be added.
    const size_t before = h.Engine().ObjectCount();
    auto prefab = Resources::Load<Prefab>("BrokenLid");
    // Loading the broken prefab succeeds; its fault only comes up when it is instantiated.
    ASSERT_NE(prefab, nullptr);
    EXPECT_THROW(Instantiate(*prefab, parent->transform()), SceneDataError);
    EXPECT_EQ(parent->transform()->ChildCount(), 0);
    EXPECT_EQ(h.Engine().ObjectCount(), before);
    EXPECT_THAT(J::Journal, IsEmpty());
}

TEST_F(SceneBuilderTest, AMissingSceneNamesItsFile) {
    try {
        h.LoadScene("NoSuchScene");
        FAIL() << "loaded a missing scene";
    } catch (const SceneDataError& e) {
        EXPECT_THAT(std::string(e.what()), HasSubstr("scenes/NoSuchScene.json: file not found"));
    }
}

// Every scene the game ships builds; the launch scene also runs without an error. A market scene's objects bind
// to a game's state, so the content tests run those in a game.
TEST(ShippedScenesTest, EveryShippedSceneBuilds) {
    // A plain TEST has no fixture, so it makes its own harness, here over the shipped assets.
    harness::Harness h(NIBBOLT_ASSETS_DIR);
    const auto scenes = Resources::Names("scenes");
    // Guards the loop below, which would pass without checking anything if the list came back
    // empty.
    EXPECT_THAT(scenes, ::testing::Contains("Launch"));
    EXPECT_NO_THROW(h.LoadScene("Launch"));
    h.Step();
    // Errors that are logged and not thrown would slip past EXPECT_NO_THROW, so the log is checked
    // after one Step.
    EXPECT_EQ(h.Log().Count(LogLevel::Error), 0u);
    for (const auto& scene : scenes) {
        SCOPED_TRACE(scene);
        if (scene == "Launch") continue;
        // A failure does not end the loop, and the trace above tells which scene it belongs to.
        EXPECT_NO_THROW(h.LoadScene(scene));
    }
}

}  // namespace
}  // namespace engine
