#pragma once
// The dialog that promotes a completed market to its next rank: it shows the rank now and the rank after,
// promotes when Promote is pressed, and offers Continue two seconds later. Its ShowAsync answers yes once the
// market was promoted (Continue, or any way of closing after Promote) and no when the player backs out before.
#include "game/GameState/MarketStateViewModel.h"
#include "game/UI/MarketRankView.h"
#include "game/UI/PopupScreenView.h"

#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/ui/Button.h"

#include <memory>
#include <optional>

namespace game {

class PromoteMarketScreenView final : public PopupScreenView {
public:
    static constexpr float SecondsBeforeContinue = 2.0f;

    engine::Handle<engine::Button> btnContinue;
    engine::Handle<engine::Button> btnCancel;
    engine::Handle<engine::Button> btnPromote;
    engine::Handle<MarketRankView> previousMarketRankView;
    engine::Handle<MarketRankView> promotedMarketRankView;

    void VisitFields(engine::FieldVisitor& v) override;

    using PopupScreenView::ShowAsync;
    // Yes: the market was promoted. A second call while one is pending answers the first no.
    engine::Task<bool> ShowAsync(std::shared_ptr<MarketStateViewModel> market);

    engine::Task<void> OnButtonPromoteClicked();
    void OnButtonCancelClicked();
    void OnContinueButtonClicked();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnShown() override;

private:
    void StartPromote();
    void Answer(bool promoted);

    std::shared_ptr<MarketStateViewModel> _marketStateViewModel;
    std::optional<engine::TaskCompletionSource<bool>> tcs;
    bool _promoted = false;
};

}  // namespace game
