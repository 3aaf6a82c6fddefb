/*
 * Builds the upgrade rows once and brings them up to date at each showing. Start passes each view
 * model to AddRow, which copies a template, initializes the copy and either keeps it in _rows or
 * destroys it. OnShown works on the kept rows only, so Start has to come first for them to be
 * refreshed.
 */
#include "game/UI/UpgradesScreenView.h"

#include "game/FTUE/FTUEManager.h"
#include "game/GameState/GameStateViewModel.h"

#include "engine/assets/Instantiate.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

#include <exception>
#include <memory>

namespace game {

ENGINE_REGISTER_COMPONENT(UpgradesScreenView);

void UpgradesScreenView::VisitFields(engine::FieldVisitor& v) {
    PopupScreenView::VisitFields(v);
    v.Field("assistantRowTemplate", assistantRowTemplate);
    v.Field("generatorRowTemplate", generatorRowTemplate);
    v.Field("playerRowTemplate", playerRowTemplate);
    v.Field("container", container);
}

namespace {

// AddRow receives the player's view model as a reference and the market's as shared pointers;
// these overloads let its error message name either.
const IUpgradeableViewModel& Upgradeable(const IUpgradeableViewModel& viewModel) { return viewModel; }
template <class ViewModel>
const IUpgradeableViewModel& Upgradeable(const std::shared_ptr<ViewModel>& viewModel) {
    return *viewModel;
}

}  // namespace

template <class Row, class ViewModel>
void UpgradesScreenView::AddRow(Row& rowTemplate, ViewModel& viewModel) {
    Row* row = engine::Instantiate(&rowTemplate, container->transform());
    // Created before it is initialized: its creation step hides the target frames that the refresh shows.
    row->gameObject()->SetActive(true);
    // Stays false both when Initialize returns false and when it throws, so either way the copy is
    // destroyed below.
    bool built = false;
    // A row that cannot be built costs only itself: the others are still built.
    try {
        built = row->Initialize(viewModel);
    } catch (const std::exception& e) {
        engine::Log::Error(this, "The upgrade row of {0} is left out: {1}", Upgradeable(viewModel).Name(), e.what());
    }
    if (built) {
        _rows.emplace_back(row);
    } else {
        engine::Object::Destroy(row->gameObject());
    }
}

void UpgradesScreenView::Start() {
    // Needs no market, so this row is tried even when there is no current one.
    AddRow(*playerRowTemplate, GameStateViewModel::GameStatePlayerViewModel());
    const auto& market = GameStateViewModel::CurrentMarket().Value();
    if (!market) return;
    for (const auto& [identity, assistant] : market->AssistantsViewModels())
        if (assistant->Configuration().IsUpgradeable) AddRow(*assistantRowTemplate, assistant);
    for (const auto& [identity, generator] : market->GeneratorsViewModels())
        if (generator->Configuration().IsUpgradeable) AddRow(*generatorRowTemplate, generator);
}

void UpgradesScreenView::OnShown() {
    // Rows and their view models are used untested: AddRow keeps a row only if its Initialize
    // returned true, which must therefore mean that the view model is set.
    for (const auto& row : _rows) row->RefreshView();
    // The menu bar's upgrade badge counts these.
    for (const auto& row : _rows) row->ViewModel()->ClearNotification();
    // Called at every showing, not just the first; a scene without a tutorial manager skips it.
    if (FTUEManager* tutorial = FTUEManager::Instance()) tutorial->FinishUpgradeFTUE();
}

}  // namespace game
