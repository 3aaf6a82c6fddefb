/*
 * Collects the market rows under this screen once in Start, scrolls to the market being played and
 * refreshes the rows whenever the screen has been shown. Scrolling first places the list by row
 * arithmetic and then lets KeepContentInView correct any gap at its ends.
 */
#include "game/UI/MarketsPopupScreenView.h"

#include "game/GameState/GameStateViewModel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace game {

ENGINE_REGISTER_COMPONENT(MarketsPopupScreenView);

void MarketsPopupScreenView::VisitFields(engine::FieldVisitor& v) {
    PopupScreenView::VisitFields(v);
    v.Field("content", content);
}

void MarketsPopupScreenView::Awake() {
    PopupScreenView::Awake();
    RegisterInstance(this);
    if (auto* list = content.Get()) layoutGroup = list->GetComponent<engine::VerticalLayoutGroup>();
}

void MarketsPopupScreenView::Start() {
    _rows.clear();
    for (MarketPopupRowView* row : gameObject()->GetComponentsInChildren<MarketPopupRowView>()) _rows.emplace_back(row);
    if (const auto& current = GameStateViewModel::CurrentMarket().Value()) ScrollToMarket(*current);
}

void MarketsPopupScreenView::OnShown() {
    // Rows are held by handle, so one that has since been destroyed is skipped.
    for (const auto& row : _rows)
        if (MarketPopupRowView* shown = row.Get()) shown->Refresh();
}

void MarketsPopupScreenView::ScrollToMarket(const MarketStateViewModel& market) {
    engine::RectTransform* list = content.Get();
    MarketPopupRowView* first = _rows.empty() ? nullptr : _rows.front().Get();
    if (!list || !first) return;
    const auto& markets = GameStateViewModel::MarketsViewModels();
    int index = 0;
    for (const auto& [type, viewModel] : markets) {
        if (type == market.MarketType()) break;
        ++index;
    }
    const float rowHeight = first->GetComponent<engine::RectTransform>()->Size().y;
    const float spacing = layoutGroup ? layoutGroup->spacing : 0.0f;
    // With rows of 200 and a spacing of 10, the market at index 3 gives -(3 - 1) * 210 = -420.
    // Index 0 gives +210, a shift the other way, which is why the correction has to follow.
    list->anchoredPosition = {0.0f, -static_cast<float>(index - 1) * (rowHeight + spacing)};
    KeepContentInView();
}

// In layout units, so it holds while the panel is still scaled to nothing at the start of its pop-in.
void MarketsPopupScreenView::KeepContentInView() {
    engine::RectTransform* list = content.Get();
    const engine::RectF view = list->ParentPlacement().layout;
    const engine::RectF rect = list->LayoutRectIn(view);
    // A list no taller than its view cannot cover it, so it stays where it was placed.
    if (rect.height <= view.height) return;
    const float below = rect.y - view.y;                                   // > 0: a gap under the list
    const float above = (view.y + view.height) - (rect.y + rect.height);  // > 0: a gap over it
    // If the list's lower edge is at 50 and the view's at 0, the list moves down by 50.
    if (below > 0.0f) list->anchoredPosition.y -= below;
    else if (above > 0.0f) list->anchoredPosition.y += above;
}

}  // namespace game
