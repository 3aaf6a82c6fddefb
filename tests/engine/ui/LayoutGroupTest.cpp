/*
 * Checks where layout groups put their children by comparing canvas rects with values worked out
 * by hand. The fixture builds a canvas, a group rect and its children; a test then sets the
 * group's fields, calls Layout() so that the UI system applies them, and reads the rects back. A
 * change to a field or to a child's active state needs another Layout() before the rects are
 * compared. Canvas y grows upwards, so children placed from the top get falling y values.
 */
#include "UiTest.h"

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace uitest {
namespace {

using engine::RectF;
using engine::TextAlignment;

class LayoutGroupTest : public UiTest {
protected:
    engine::RectTransform* group = nullptr;
    std::vector<engine::RectTransform*> children;

    // Makes a fresh canvas and appends to children without clearing it, so a test calls this once.
    template <class Group>
    Group* MakeGroup(RectF rect, const std::vector<engine::Vector2>& sizes) {
        auto* canvas = MakeCanvas();
        group = MakeRect("Group", canvas->gameObject(), rect);
        for (size_t i = 0; i < sizes.size(); ++i)
            children.push_back(MakeRect("Child" + std::to_string(i), group->gameObject(), {0, 0, sizes[i].x, sizes[i].y}));
        return group->gameObject()->AddComponent<Group>();
    }
    void Layout() { runtime.System<engine::UiSystem>().RefreshLayout(); }
    // expected[i] belongs to the i-th child made. The size check has to stop the helper, because
    // the loop indexes children by the length of expected.
    void ExpectChildren(const std::vector<RectF>& expected) {
        ASSERT_EQ(children.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectRect(children[i]->CanvasRect(), expected[i]);
        }
    }
};

TEST_F(LayoutGroupTest, ARowPlacesChildrenLeftToRightWithinThePadding) {
    auto* row = MakeGroup<engine::HorizontalLayoutGroup>({100, 100, 600, 200}, {{100, 50}, {150, 80}, {50, 30}});
    row->padding = {10, 20, 5, 15};
    row->spacing = 8;
    Layout();
    // Padding reads left, right, top, bottom: x starts at 100 + 10 and moves on by width plus
    // spacing (110 + 100 + 8 = 218), and every top edge sits at 300 - 5 = 295.
    ExpectChildren({{110, 245, 100, 50}, {218, 215, 150, 80}, {376, 265, 50, 30}});

    row->childAlignment = TextAlignment::Center;
    Layout();
    // The row takes 300 + 2 * 8 = 316 of the padded 570, so half of the free 254 shifts it by 127
    // to x = 237. Vertically each child is centred on 205, the middle of 115 to 295.
    ExpectChildren({{237, 180, 100, 50}, {345, 165, 150, 80}, {503, 190, 50, 30}});
}

TEST_F(LayoutGroupTest, AColumnPlacesChildrenTopToBottomAndForceExpandFillsIt) {
    auto* column = MakeGroup<engine::VerticalLayoutGroup>({0, 0, 300, 1000}, {{50, 100}, {80, 200}});
    column->padding = {10, 10, 10, 10};
    column->spacing = 20;
    Layout();
    ExpectChildren({{10, 890, 50, 100}, {10, 670, 80, 200}});

    column->childForceExpandWidth = true;
    column->childForceExpandHeight = true;
    Layout();
    // Both children get the same height whatever their own sizes were: (1000 - 20 padding - 20
    // spacing) / 2 = 480.
    ExpectChildren({{10, 510, 280, 480}, {10, 10, 280, 480}});
    // Laying out again is stable, and an inactive child takes no place.
    children[1]->gameObject()->SetActive(false);
    Layout();
    ExpectRect(children[0]->CanvasRect(), {10, 10, 280, 980});
}

TEST_F(LayoutGroupTest, AGridFillsRowsFromTheTopLeft) {
    auto* grid = MakeGroup<engine::GridLayoutGroup>({0, 0, 350, 1000}, std::vector<engine::Vector2>(5, {1, 1}));
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    Layout();
    // Three cells and two gaps need 320 of the 350; a fourth cell would need 430, so it wraps. The
    // 1x1 child sizes give way to cellSize.
    ExpectChildren({{0, 900, 100, 100}, {110, 900, 100, 100}, {220, 900, 100, 100}, {0, 790, 100, 100},
                    {110, 790, 100, 100}});

    grid->constraintCount = 2;
    grid->childAlignment = TextAlignment::Top;
    Layout();
    // Two columns take 210, and Top centres that block: (350 - 210) / 2 = 70. The lone fifth child
    // keeps the block's left column instead of being centred in its row.
    ExpectRect(children[2]->CanvasRect(), {70, 790, 100, 100});
    ExpectRect(children[4]->CanvasRect(), {70, 680, 100, 100});
}

TEST_F(LayoutGroupTest, AFittingListGrowsWithRowsAddedAtRunTimeAndHoldsNestedLists) {
    auto* canvas = MakeCanvas();
    auto* content = engine::GameObject::Create("Content", canvas->transform())->AddComponent<engine::RectTransform>();
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    // With the pivot on the top edge, a change in height moves the bottom edge and leaves the top
    // where it is.
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    auto* list = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    list->fitContent = true;
    list->spacing = 10;
    list->padding = {0, 0, 5, 5};
    group = content;
    for (int i = 0; i < 3; ++i) children.push_back(MakeRect("Row" + std::to_string(i), content->gameObject(), {0, 0, 1080, 100}));
    Layout();
    ExpectRect(content->CanvasRect(), {0, 1920 - 330, 1080, 330});

    // A block that is itself a fitting list of two 50-high lines takes 110.
    auto* block = MakeRect("Block", content->gameObject(), {0, 0, 1080, 0});
    auto* inner = block->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    inner->fitContent = true;
    inner->spacing = 10;
    MakeRect("Line0", block->gameObject(), {0, 0, 1080, 50});
    MakeRect("Line1", block->gameObject(), {0, 0, 1080, 50});
    children.push_back(MakeRect("Row3", content->gameObject(), {0, 0, 1080, 100}));
    Layout();
    // Four rows, the 110 block, four gaps and 10 of padding make 560. The inner list's height has
    // to count in the outer one within the same Layout() call.
    ExpectRect(content->CanvasRect(), {0, 1920 - 560, 1080, 560});
    ExpectRect(block->CanvasRect(), {0, 1920 - 445, 1080, 110});
    // Index 3 is Row3, since the block was not added to children.
    ExpectRect(children[3]->CanvasRect(), {0, 1920 - 555, 1080, 100});
}

}  // namespace
}  // namespace uitest
