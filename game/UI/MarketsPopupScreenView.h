#pragma once
// The markets screen: a scrolled list with one row per market, opened scrolled to the market being played.
// The rows refresh each time the screen has popped in; nothing ticks while it stays open.
#include "game/GameState/MarketStateViewModel.h"
#include "game/UI/MarketPopupRowView.h"
#include "game/UI/PopupScreenView.h"

#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <vector>

namespace game {

class MarketsPopupScreenView final
    : public PopupScreenView,
      public engine::Singleton<MarketsPopupScreenView, engine::SingletonPolicy::LatestWins> {
public:
    engine::Handle<engine::RectTransform> content;

    void VisitFields(engine::FieldVisitor& v) override;

    // The market's row comes second from the list's start edge, and the list is kept covering its view.
    void ScrollToMarket(const MarketStateViewModel& market);

    const std::vector<engine::Handle<MarketPopupRowView>>& Rows() const { return _rows; }

protected:
    void Awake() override;
    void Start() override;
    void OnShown() override;

private:
    void KeepContentInView();

    std::vector<engine::Handle<MarketPopupRowView>> _rows;
    engine::Handle<engine::VerticalLayoutGroup> layoutGroup;
};

}  // namespace game
