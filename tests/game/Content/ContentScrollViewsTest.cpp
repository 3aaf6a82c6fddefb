// The lists of the shipped interface: a drag that begins anywhere in a list scrolls it, also between its rows
// and tiles, so every scroll view's viewport is itself something the pointer hits.
#include "ShippedContent.h"

#include "harness/Harness.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <string>

namespace game::content {
namespace {

class ScrollViews : public ShippedContent {};

TEST_F(ScrollViews, EveryListCatchesADragAnywhereInItsViewport) {
    harness::Harness h;
    PlayNewGameIn(MarketType::FruitOasis);
    size_t lists = 0;
    for (const auto& name : engine::Resources::Names("prefabs")) {
        engine::Json placing = {{"objects", {{{"id", 1}, {"prefab", name}}}}};
        for (engine::GameObject* root : engine::SceneBuilder::Build(placing, "placing " + name)) {
            for (const engine::ScrollRect* list : root->GetComponentsInChildren<engine::ScrollRect>(true)) {
                ++lists;
                const engine::Graphic* catcher = list->Viewport()->GetComponent<engine::Graphic>();
                EXPECT_TRUE(catcher && catcher->raycastTarget) << name << ": " << list->Name();
            }
        }
    }
    EXPECT_GE(lists, 4u);  // the markets, the upgrades, the hats and the skins
}

}  // namespace
}  // namespace game::content
