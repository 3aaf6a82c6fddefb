/*
 * Switches the objects of a row of marks on or off to match a rank.
 */
#include "game/UI/MarketRankView.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MarketRankView);

void MarketRankView::VisitFields(engine::FieldVisitor& v) { v.Field("rankVisuals", rankVisuals); }

void MarketRankView::Initialize(int32_t rank) {
    _rank = rank;
    UpdateView();
}

// Rank 2 lights indices 0 and 1; the signed comparison makes a negative rank light none.
void MarketRankView::UpdateView() {
    for (size_t i = 0; i < rankVisuals.size(); ++i)
        if (engine::GameObject* mark = rankVisuals[i].Get()) mark->SetActive(static_cast<int64_t>(i) < _rank);
}

}  // namespace game
