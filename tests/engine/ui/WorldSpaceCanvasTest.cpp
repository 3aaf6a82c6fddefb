#include "UiTest.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldSpaceCanvas.h"

namespace uitest {
namespace {

// A camera at the origin showing 10 world units top to bottom (192 canvas units a world unit) and a marker of
// 100 x 100 UI units, one world unit across, standing at (1, 0): its rect on the canvas is 192 units square,
// centred 192 units right of the canvas's centre.
class WorldSpaceCanvasTest : public UiTest {
protected:
    WorldSpaceCanvasTest() {
        auto* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = 5.0f;

        auto* marker = engine::GameObject::Create("Marker");
        marker->transform()->SetPosition({1.0f, 0.0f, 0.0f});
        world = marker->AddComponent<engine::WorldSpaceCanvas>();
        fill = MakeImage("Fill", marker, {0.0f, 0.0f, 100.0f, 100.0f});
        fill->imageType = engine::ImageType::Filled;
        fill->fillAmount = 0.5f;
        label = MakeRect("Price", marker, {25.0f, 40.0f, 50.0f, 20.0f})->gameObject()->AddComponent<engine::Text>();
        label->text = "90";
        label->fontSize = 20.0f;
    }

    FakeRenderer Drawn() {
        FakeRenderer renderer;
        runtime.System<engine::RenderSystem>().Draw(renderer);
        return renderer;
    }

    engine::Camera* camera = nullptr;
    engine::WorldSpaceCanvas* world = nullptr;
    engine::Image* fill = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(WorldSpaceCanvasTest, ItsElementsLandWhereTheObjectStandsThroughTheCamera) {
    FakeRenderer drawn = Drawn();
    ExpectRect(world->CanvasRect(*camera), {540.0f + 192.0f - 96.0f, 960.0f - 96.0f, 192.0f, 192.0f});
    // A half fill of a sprite-less linear image keeps the left half of its rect.
    ASSERT_EQ(drawn.Only(DrawCall::Kind::Rect).size(), 1u);
    ExpectRect(drawn.Only(DrawCall::Kind::Rect)[0].rect, {636.0f, 864.0f, 96.0f, 192.0f});
    ASSERT_EQ(drawn.Only(DrawCall::Kind::Text).size(), 1u);
    const DrawCall text = drawn.Only(DrawCall::Kind::Text)[0];
    EXPECT_EQ(text.text, "90");
    ExpectRect(text.rect, {636.0f + 48.0f, 864.0f + 76.8f, 96.0f, 38.4f});
    EXPECT_FLOAT_EQ(text.textSize, 38.4f);
}

TEST_F(WorldSpaceCanvasTest, ItGrowsAndShrinksWithTheCamerasZoomAndTheObjectsScale) {
    camera->orthographicSize = 10.0f;  // 96 canvas units a world unit
    ExpectRect(world->CanvasRect(*camera), {540.0f + 96.0f - 48.0f, 960.0f - 48.0f, 96.0f, 96.0f});
    EXPECT_FLOAT_EQ(Drawn().Only(DrawCall::Kind::Text)[0].textSize, 19.2f);

    world->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    ExpectRect(world->CanvasRect(*camera), {540.0f + 96.0f - 96.0f, 960.0f - 96.0f, 192.0f, 192.0f});
}

TEST_F(WorldSpaceCanvasTest, AnInactiveElementOrMarkerDrawsNothing) {
    label->gameObject()->SetActive(false);
    EXPECT_TRUE(Drawn().Only(DrawCall::Kind::Text).empty());
    world->gameObject()->SetActive(false);
    EXPECT_TRUE(Drawn().calls.empty());
}

TEST_F(WorldSpaceCanvasTest, AScreenCanvasAboveItNeitherDrawsItNorTakesThePointerOnIt) {
    engine::Canvas* screen = MakeCanvas();
    world->transform()->SetParent(screen->transform(), true);
    screen->Rebuild();
    EXPECT_TRUE(screen->Items().empty());
    const engine::Vector2 onTheMarker = world->CanvasRect(*camera).Center();
    EXPECT_EQ(runtime.System<engine::UiSystem>().Raycast(onTheMarker), nullptr);
    // It still draws in the world pass.
    EXPECT_EQ(Drawn().Only(DrawCall::Kind::Text).size(), 1u);
}

}  // namespace
}  // namespace uitest
