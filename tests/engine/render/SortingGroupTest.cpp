#include "engine/render/RenderSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;

namespace {

// A character drawn from parts beside floor objects: each sprite is told apart by a label in its colour's green.
class SortingGroupTest : public render_test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        MakeCamera();
    }
    GameObject* Make(const std::string& name, Vector3 at, GameObject* parent = nullptr) {
        auto* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
        go->transform()->SetLocalPosition(at);
        return go;
    }
    SpriteRenderer* Sprite(const std::string& label, Vector3 at, int order, GameObject* parent = nullptr) {
        auto* renderer = Make(label, at, parent)->AddComponent<SpriteRenderer>();
        renderer->sprite = LoadSprite("red_square");
        renderer->sortingOrder = order;
        renderer->color.g = static_cast<float>(_labels.size()) / 100.0f;
        _labels.push_back(label);
        return renderer;
    }
    std::vector<std::string> Order() {
        render_test::RecordingRenderer recorder;
        _engine.System<RenderSystem>().Draw(recorder);
        _lastCalls = recorder.calls;
        std::vector<std::string> order;
        for (const auto& call : recorder.calls)
            order.push_back(_labels.at(static_cast<size_t>(std::lround(call.color.g * 100.0f))));
        return order;
    }
    // The mascot at the origin: legs, body and head at their own heights and drawing orders.
    GameObject* MakeCharacter() {
        GameObject* root = Make("Mascot", {0, 0, 0});
        root->AddComponent<SortingGroup>();
        GameObject* skin = Make("Skin", {}, root);
        Sprite("Head", {0, 0.8f, 0}, 5, skin);
        Sprite("Legs", {0, 0.1f, 0}, 0, skin);
        Sprite("Body", {0, 0.4f, 0}, 1, skin);
        return root;
    }

    std::vector<std::string> _labels;
    std::vector<render_test::DrawCall> _lastCalls;
};

TEST_F(SortingGroupTest, ACharacterSortsAsOnePieceByItsOwnDepth) {
    Sprite("ShelfBehind", {2, 0.3f, 0}, 0);  // behind the mascot's feet, in front of its head's height
    GameObject* mascot = MakeCharacter();
    Sprite("CrateInFront", {-2, -0.5f, 0}, 0);
    Sprite("Ground", {0, 0, 0}, -100);
    Sprite("Arrow", {0, 3, 0}, 50);

    EXPECT_EQ(Order(), (std::vector<std::string>{"Ground", "ShelfBehind", "Legs", "Body", "Head", "CrateInFront", "Arrow"}));

    // Walking below the crate puts the whole mascot in front of it.
    mascot->transform()->SetPosition({0, -1, 0});
    EXPECT_EQ(Order(), (std::vector<std::string>{"Ground", "ShelfBehind", "CrateInFront", "Legs", "Body", "Head", "Arrow"}));

    // Without the group each part sorts on its own again.
    mascot->GetComponent<SortingGroup>()->SetEnabled(false);
    mascot->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(Order(), (std::vector<std::string>{"Ground", "ShelfBehind", "Legs", "CrateInFront", "Body", "Head", "Arrow"}));
}

TEST_F(SortingGroupTest, EqualOrdersInsideAGroupFollowTheHierarchyNotCreationOrDepth) {
    GameObject* mascot = MakeCharacter();
    GameObject* stack = Make("Stack", {0, 1.0f, 0}, mascot);
    GameObject* slot1 = Make("Slot_1", {0, 0, 0}, stack);
    GameObject* slot2 = Make("Slot_2", {0, 0.3f, 0}, stack);
    // The upper product arrives first; it must still overlap the lower one.
    Sprite("Upper", {}, 5, slot2);
    Sprite("Lower", {}, 5, slot1);

    EXPECT_EQ(Order(), (std::vector<std::string>{"Legs", "Body", "Head", "Lower", "Upper"}));
}

TEST_F(SortingGroupTest, ANestedGroupIsOnePieceOfItsParentGroup) {
    GameObject* mascot = MakeCharacter();
    GameObject* stack = Make("Stack", {0, 1.0f, 0}, mascot);
    stack->AddComponent<SortingGroup>()->sortingOrder = 10;
    Sprite("Product_2", {0, 0.3f, 0}, 0, stack);
    Sprite("Product_1", {0, 0, 0}, 1, stack);
    Sprite("Far", {3, 0.5f, 0}, 0);

    EXPECT_EQ(Order(), (std::vector<std::string>{"Far", "Legs", "Body", "Head", "Product_2", "Product_1"}));

    stack->SetActive(false);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Far", "Legs", "Body", "Head"}));
}

TEST_F(SortingGroupTest, ACharacterTurnedAboutTheVerticalAxisDrawsMirroredInTheSameOrder) {
    GameObject* mascot = MakeCharacter();
    GameObject* skin = mascot->transform()->Find("Skin")->gameObject();
    Sprite("HandRight", {0.3f, 0.4f, 0}, 2, skin);

    skin->transform()->SetLocalEulerAngles({0, 180, 0});

    EXPECT_EQ(Order(), (std::vector<std::string>{"Legs", "Body", "HandRight", "Head"}));
    for (const auto& call : _lastCalls) EXPECT_TRUE(call.flipX);
    // The hand now sits on the left of the body.
    EXPECT_NEAR(_lastCalls[2].rect.Center().x, 540.0f - 0.3f * 192.0f, 1e-2f);

    skin->transform()->SetLocalEulerAngles({0, 0, 0});
    Order();
    for (const auto& call : _lastCalls) EXPECT_FALSE(call.flipX);
    EXPECT_NEAR(_lastCalls[2].rect.Center().x, 540.0f + 0.3f * 192.0f, 1e-2f);
}

}  // namespace
