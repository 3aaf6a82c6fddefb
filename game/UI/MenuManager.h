#pragma once
// The market scene's holder of the popups other views open by reference (the markets screen, the moving-to-
// market screen, the promotion dialog). Once the tutorial and the markets step are done, every market scene
// opens on the markets screen.
#include "game/UI/MarketsPopupScreenView.h"
#include "game/UI/MovingToMarketScreenView.h"
#include "game/UI/PromoteMarketScreenView.h"

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "engine/tasks/Task.h"

namespace game {

class MenuManager final : public engine::Component,
                          public engine::Singleton<MenuManager, engine::SingletonPolicy::LatestWins> {
public:
    engine::Handle<MarketsPopupScreenView> marketsPopupScreenView;

    void VisitFields(engine::FieldVisitor& v) override;

    game::MovingToMarketScreenView* MovingToMarketScreenView() const { return _movingToMarketScreenView.Get(); }
    PromoteMarketScreenView* PromotedMarketScreenView() const { return _promotedMarketScreenView.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Task<void> RunStartSequence();

    engine::Handle<game::MovingToMarketScreenView> _movingToMarketScreenView;
    engine::Handle<PromoteMarketScreenView> _promotedMarketScreenView;
};

}  // namespace game
