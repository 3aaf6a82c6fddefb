#pragma once
// The upgrades screen: one row for the mascot, then one for every upgradeable assistant and every upgradeable
// generator of the current market, built from the row templates at the screen's first show (rows of locked
// objects hide themselves until the unlock). Each showing refreshes every row, lowers the upgrade badges and
// ends the upgrades-button tutorial step. The menu bar's Upgrades button opens it through Show.
//
// A row whose object is missing from the scene (a machine that switched itself off, a record naming another
// object) is left out with a warning naming its identity, one that fails otherwise with an error; every other
// row is built.
#include "game/UI/AssistantUpgradeScreenViewRow.h"
#include "game/UI/GeneratorUpgradeScreenViewRow.h"
#include "game/UI/PlayerUpgradeScreenViewRow.h"
#include "game/UI/PopupScreenView.h"
#include "game/UI/UpgradeScreenViewRow.h"

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace game {

class UpgradesScreenView final : public PopupScreenView {
public:
    engine::Handle<AssistantUpgradeScreenViewRow> assistantRowTemplate;
    engine::Handle<GeneratorUpgradeScreenViewRow> generatorRowTemplate;
    engine::Handle<PlayerUpgradeScreenViewRow> playerRowTemplate;
    // The scrolled list the rows are placed in.
    engine::Handle<engine::RectTransform> container;

    void VisitFields(engine::FieldVisitor& v) override;

    // In build order.
    const std::vector<engine::Handle<UpgradeScreenViewRow>>& Rows() const { return _rows; }

protected:
    // Builds the rows; the screen stays inactive until its first show, so this runs then.
    void Start() override;
    void OnShown() override;

private:
    template <class Row, class ViewModel>
    void AddRow(Row& rowTemplate, ViewModel& viewModel);

    std::vector<engine::Handle<UpgradeScreenViewRow>> _rows;
};

}  // namespace game
