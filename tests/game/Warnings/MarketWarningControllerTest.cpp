#include "game/Cameras/CameraManager.h"
#include "game/Warnings/MarketWarningController.h"
#include "game/Warnings/MarketWarningTestSource.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

namespace game {
namespace {

constexpr const char* BrokenGenerator = "icons/warning_broken_generator";
constexpr const char* SleepingAssistant = "icons/warning_sleeping_assistant";

// The fixture's row of warnings (a layout group on the controller's object), an inactive icon template and the
// camera following the mascot.
class MarketWarningControllerTest : public ::testing::Test {
protected:
    MarketWarningControllerTest() {
        engine::Log::SetStderrEnabled(false);
        engine::Input::Reset();
        CameraManager::SetPlayerLookup([this] { return h.Find("Mascot")->transform(); });
        // Before the canvas makes the UI system, so the pointer's edges are latched before the UI routes them.
        h.Engine().System<engine::InputSystem>();
        std::ifstream in(NIBBOLT_TEST_FIXTURES "/ui/Warnings.json");
        engine::SceneBuilder::Build(engine::Json::parse(in), "ui/Warnings.json");
        controller = MarketWarningController::Instance();
        row = h.Find("Canvas/Warnings")->transform();
        h.Step();
    }
    ~MarketWarningControllerTest() override {
        CameraManager::SetPlayerLookup(nullptr);
        engine::Input::Reset();
        engine::Log::SetStderrEnabled(true);
    }

    void Press(MarketWarning* icon) {
        h.Engine().System<engine::UiSystem>().RefreshLayout();  // the row is laid out when the pointer is routed
        const engine::Vector2 window =
            engine::Screen::CanvasToWindow(icon->GetComponent<engine::RectTransform>()->CanvasRect().Center());
        engine::Input::PointerDown(window);
        h.Step();
        engine::Input::PointerUp(window);
        h.Step();
    }
    std::string Focus() const {
        engine::Transform* target = CameraManager::Instance()->CurrentFocusTarget();
        return target ? target->gameObject()->Name() : "none";
    }
    float Zoom() const { return h.Find("Main Camera")->GetComponent<engine::FollowCamera>()->orthographicSize; }

    // The icons shown in the row, in row order.
    std::vector<MarketWarning*> Shown() const {
        std::vector<MarketWarning*> shown;
        for (engine::Transform* child : row->Children())
            if (child->gameObject()->ActiveSelf()) shown.push_back(child->gameObject()->GetComponent<MarketWarning>());
        return shown;
    }
    static std::shared_ptr<const engine::Sprite> SpriteOf(MarketWarning* icon) { return icon->icon->sprite; }

    harness::Harness h;
    MarketWarningController* controller = nullptr;
    engine::Transform* row = nullptr;
};

TEST_F(MarketWarningControllerTest, EachSourceShowsItsOwnIconUntilItIsRemoved) {
    auto* generatorA = MarketWarningTestSource::Create("Generator A", BrokenGenerator);
    auto* generatorB = MarketWarningTestSource::Create("Generator B", BrokenGenerator);
    auto* servant = MarketWarningTestSource::Create("Servant", SleepingAssistant);
    ASSERT_NE(generatorA->icon, nullptr);
    controller->AddWarning(generatorA);
    controller->AddWarning(generatorB);
    controller->AddWarning(servant);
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
    EXPECT_FLOAT_EQ(second.x, first.x + 150.0f);

    controller->RemoveWarning(generatorA);
    EXPECT_EQ(Shown(), (std::vector<MarketWarning*>{shown[1], shown[2]}));
    EXPECT_EQ(controller->WarningFor(generatorA), nullptr);
    EXPECT_EQ(controller->WarningFor(generatorB), shown[1]);
    EXPECT_EQ(h.Log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(MarketWarningControllerTest, AReturnedIconServesTheNextSourceWithItsPicture) {
    auto* generator = MarketWarningTestSource::Create("Generator", BrokenGenerator);
    auto* servant = MarketWarningTestSource::Create("Servant", SleepingAssistant);
    controller->AddWarning(generator);
    MarketWarning* icon = controller->WarningFor(generator);
    controller->RemoveWarning(generator);
    EXPECT_FALSE(icon->gameObject()->ActiveSelf());

    controller->AddWarning(servant);
    EXPECT_EQ(controller->WarningFor(servant), icon);
    EXPECT_TRUE(icon->gameObject()->ActiveSelf());
    EXPECT_EQ(icon->Warning(), servant);
    EXPECT_EQ(SpriteOf(icon), servant->icon);
    EXPECT_EQ(row->Children().size(), 1u);
}

TEST_F(MarketWarningControllerTest, ASecondWarningForASourceIsRefusedBeforeAnIconIsTaken) {
    auto* generator = MarketWarningTestSource::Create("Generator", BrokenGenerator);
    controller->AddWarning(generator);
    MarketWarning* first = controller->WarningFor(generator);
    controller->AddWarning(generator);

    EXPECT_TRUE(h.Log().Contains(engine::LogLevel::Error, "already shown"));
    EXPECT_EQ(controller->WarningFor(generator), first);
    EXPECT_EQ(controller->WarningCount(), 1u);
    EXPECT_EQ(row->Children().size(), 1u);  // no second copy was made, shown or hidden

    // One removal clears the source: nothing of the refused call is left to show.
    controller->RemoveWarning(generator);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(controller->WarningCount(), 0u);
}

TEST_F(MarketWarningControllerTest, RemovingASourceWithoutAnIconDoesNothing) {
    auto* generator = MarketWarningTestSource::Create("Generator", BrokenGenerator);
    auto* servant = MarketWarningTestSource::Create("Servant", SleepingAssistant);
    controller->AddWarning(generator);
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
    h.Step();

    controller->AddWarning(servant);
    EXPECT_EQ(controller->WarningCount(), 1u);
    EXPECT_EQ(controller->WarningFor(servant), icon);
    EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(MarketWarningControllerTest, SourcesBeyondWhatTheRowHoldsWaitInOrderForAPlace) {
    controller->maxShownWarnings = 2;
    std::vector<MarketWarningTestSource*> sources;
    for (const char* name : {"Generator A", "Generator B", "Servant", "Chef"}) {
        sources.push_back(MarketWarningTestSource::Create(name, BrokenGenerator));
        controller->AddWarning(sources.back());
    }
    auto shownSources = [this] {
        std::vector<IMarketWarning*> out;
        for (MarketWarning* icon : Shown()) out.push_back(icon->Warning());
        std::sort(out.begin(), out.end());
        return out;
    };
    auto sorted = [](std::vector<IMarketWarning*> list) {
        std::sort(list.begin(), list.end());
        return list;
    };
    EXPECT_EQ(controller->WarningCount(), 4u);
    EXPECT_EQ(shownSources(), sorted({sources[0], sources[1]}));

    // A shown one going makes room for the first that waits.
    controller->RemoveWarning(sources[0]);
    EXPECT_EQ(shownSources(), sorted({sources[1], sources[2]}));
    // A waiting source that is fine again never shows.
    controller->RemoveWarning(sources[3]);
    controller->RemoveWarning(sources[1]);
    EXPECT_EQ(shownSources(), sorted({sources[2]}));
    controller->AddWarning(sources[0]);
    EXPECT_EQ(shownSources(), sorted({sources[2], sources[0]}));
    EXPECT_EQ(h.Log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(MarketWarningControllerTest, PressingAnIconShowsItsSourceForAMomentOnlyWhileTheCameraFollowsTheMascot) {
    auto* generator = MarketWarningTestSource::Create("Generator", BrokenGenerator, {5, 8, 0});
    auto* servant = MarketWarningTestSource::Create("Servant", SleepingAssistant, {-4, 6, 0});
    controller->AddWarning(generator);
    controller->AddWarning(servant);
    h.StepSeconds(1.5);
    ASSERT_TRUE(CameraManager::Instance()->IsFollowingPlayer());
    ASSERT_EQ(Focus(), "Mascot");

    Press(controller->WarningFor(generator));
    EXPECT_EQ(Focus(), "Generator");
    EXPECT_FALSE(CameraManager::Instance()->IsFollowingPlayer());
    // During the visit another press is dropped, not queued for later.
    Press(controller->WarningFor(servant));
    h.StepSeconds(1.0);
    EXPECT_EQ(Focus(), "Generator");
    EXPECT_NEAR(Zoom(), MarketWarning::FocusZoom, 1e-3f);
    h.StepSeconds(0.6);
    EXPECT_EQ(Focus(), "Mascot");
    h.StepSeconds(2.0);
    EXPECT_EQ(Focus(), "Mascot");
    EXPECT_TRUE(CameraManager::Instance()->IsFollowingPlayer());

    // The generator's icon handed on to another source sends the camera to that one.
    MarketWarning* icon = controller->WarningFor(generator);
    auto* chef = MarketWarningTestSource::Create("Chef", SleepingAssistant, {2, 3, 0});
    controller->RemoveWarning(generator);
    controller->AddWarning(chef);
    ASSERT_EQ(controller->WarningFor(chef), icon);
    Press(icon);
    EXPECT_EQ(Focus(), "Chef");
}

}  // namespace
}  // namespace game
