/*
 * Drives the warning controller by adding, removing and destroying warning sources, and checks the
 * row of icons that results. The fixture builds a small scene from a JSON file, then keeps the
 * controller and the row's transform for the tests. A source passes through AddWarning to an icon
 * in the row, which WarningFor finds again until the source is removed. Icons are pooled: a
 * removed one stays in the row as an inactive child and serves the next source, so the tests tell
 * active icons from the plain number of children.
 */
#include "game/UI/MarketWarningController.h"
#include "game/UI/MarketWarningTestSource.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace game {
namespace {

constexpr const char* BrokenGenerator = "icons/warning_broken_generator";
constexpr const char* SleepingAssistant = "icons/warning_sleeping_assistant";

// The fixture's row of warnings (a layout group on the controller's object) and an inactive icon template.
class MarketWarningControllerTest : public ::testing::Test {
protected:
    MarketWarningControllerTest() {
        // The switch is static and outlives the fixture, so the destructor turns it back on for
        // the tests that follow. The harness still records the lines, which is how tests here can
        // look for errors.
        engine::Log::SetStderrEnabled(false);
        std::ifstream in(NIBBOLT_TEST_FIXTURES "/ui/Warnings.json");
        engine::SceneBuilder::Build(engine::Json::parse(in), "ui/Warnings.json");
        // The instance is read before the first frame, so this relies on the controller having
        // registered itself during the build.
        controller = MarketWarningController::Instance();
        row = h.Find("Canvas/Warnings")->transform();
        h.Step();
    }
    ~MarketWarningControllerTest() override { engine::Log::SetStderrEnabled(true); }

    // The icons shown in the row, in row order.
    std::vector<MarketWarning*> Shown() const {
        // Returned icons remain children of the row, so the active switch is what separates shown
        // icons from spare ones.
        std::vector<MarketWarning*> shown;
        for (engine::Transform* child : row->Children())
            if (child->gameObject()->ActiveSelf()) shown.push_back(child->gameObject()->GetComponent<MarketWarning>());
        return shown;
    }
    static std::shared_ptr<const engine::Sprite> SpriteOf(MarketWarning* icon) { return icon->icon->sprite; }

    harness::Harness h;
    // Both pointers refer to objects of the built scene and own nothing.
    MarketWarningController* controller = nullptr;
    engine::Transform* row = nullptr;
};

TEST_F(MarketWarningControllerTest, EachSourceShowsItsOwnIconUntilItIsRemoved) {
    auto* generatorA = MarketWarningTestSource::Create("Generator A", BrokenGenerator);
    auto* generatorB = MarketWarningTestSource::Create("Generator B", BrokenGenerator);
    auto* servant = MarketWarningTestSource::Create("Servant", SleepingAssistant);
    // If the sprite had failed to load, the comparisons below could match null with null and prove
    // nothing.
    ASSERT_NE(generatorA->icon, nullptr);
    controller->AddWarning(generatorA);
    controller->AddWarning(generatorB);
    controller->AddWarning(servant);
    // Positions are read without stepping a frame, so the layout has to be brought up to date
    // first.
    h.Engine().System<engine::UiSystem>().RefreshLayout();

    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->Warning(), generatorA);
    EXPECT_EQ(shown[2]->Warning(), servant);
    EXPECT_EQ(SpriteOf(shown[0]), generatorA->icon);
    EXPECT_EQ(SpriteOf(shown[2]), servant->icon);
    // Laid out side by side in the row, at the template's size.
    const engine::RectF first = shown[0]->GetComponent<engine::RectTransform>()->CanvasRect();
    const engine::RectF second = shown[1]->GetComponent<engine::RectTransform>()->CanvasRect();
    EXPECT_FLOAT_EQ(first.width, 130.0f);
    // The step of 150 is the icon's width of 130 plus a gap of 20.
    EXPECT_FLOAT_EQ(second.x, first.x + 150.0f);

    controller->RemoveWarning(generatorA);
    // The remaining icons keep their sources and their order; removing the first one does not
    // shuffle the others.
    EXPECT_EQ(Shown(), (std::vector<MarketWarning*>{shown[1], shown[2]}));
    EXPECT_EQ(controller->WarningFor(generatorA), nullptr);
    EXPECT_EQ(controller->WarningFor(generatorB), shown[1]);
    EXPECT_EQ(h.Log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(MarketWarningControllerTest, AReturnedIconServesTheNextSourceWithItsPicture) {
    auto* generator = MarketWarningTestSource::Create("Generator", BrokenGenerator);
    auto* servant = MarketWarningTestSource::Create("Servant", SleepingAssistant);
    controller->AddWarning(generator);
    // The pointer is kept across the removal so that the later checks can tell reuse from a fresh
    // copy.
    MarketWarning* icon = controller->WarningFor(generator);
    controller->RemoveWarning(generator);
    EXPECT_FALSE(icon->gameObject()->ActiveSelf());

    controller->AddWarning(servant);
    EXPECT_EQ(controller->WarningFor(servant), icon);
    EXPECT_TRUE(icon->gameObject()->ActiveSelf());
    EXPECT_EQ(icon->Warning(), servant);
    EXPECT_EQ(SpriteOf(icon), servant->icon);
    // One child after two sources means that the second took the spare icon, and also that the
    // template is not itself in the row.
    EXPECT_EQ(row->Children().size(), 1u);
}

TEST_F(MarketWarningControllerTest, ASecondWarningForASourceIsRefusedBeforeAnIconIsTaken) {
    auto* generator = MarketWarningTestSource::Create("Generator", BrokenGenerator);
    controller->AddWarning(generator);
    // Remembered to show that the refused call leaves the source tied to its first icon.
    MarketWarning* first = controller->WarningFor(generator);
    controller->AddWarning(generator);

    EXPECT_TRUE(h.Log().Contains(engine::LogLevel::Error, "already shown"));
    EXPECT_EQ(controller->WarningFor(generator), first);
    EXPECT_EQ(controller->WarningCount(), 1u);
    EXPECT_EQ(row->Children().size(), 1u);  // no second copy was made, shown or hidden

    // One removal clears the source: nothing of the refused call is left to show.
    controller->RemoveWarning(generator);
    // If the refused call had taken an icon, that one would still be active here, with no source
    // entry left to remove it by.
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(controller->WarningCount(), 0u);
}

TEST_F(MarketWarningControllerTest, RemovingASourceWithoutAnIconDoesNothing) {
    auto* generator = MarketWarningTestSource::Create("Generator", BrokenGenerator);
    auto* servant = MarketWarningTestSource::Create("Servant", SleepingAssistant);
    controller->AddWarning(generator);
    // The servant was never added, and null is no source at all. Both calls must leave the
    // generator's icon alone and log no error.
    controller->RemoveWarning(servant);
    controller->RemoveWarning(nullptr);
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_EQ(h.Log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(MarketWarningControllerTest, ASourceDestroyedWithItsIconShownGivesTheIconBack) {
    auto* generator = MarketWarningTestSource::Create("Generator", BrokenGenerator);
    auto* servant = MarketWarningTestSource::Create("Servant", SleepingAssistant);
    controller->AddWarning(generator);
    MarketWarning* icon = controller->WarningFor(generator);
    engine::Object::Destroy(generator->gameObject());
    // The step lets the destruction take effect before the next source asks for an icon.
    h.Step();

    controller->AddWarning(servant);
    // A count of one shows that the destroyed source's entry is gone, not merely that its icon was
    // hidden.
    EXPECT_EQ(controller->WarningCount(), 1u);
    EXPECT_EQ(controller->WarningFor(servant), icon);
    EXPECT_EQ(Shown().size(), 1u);
}

}  // namespace
}  // namespace game
