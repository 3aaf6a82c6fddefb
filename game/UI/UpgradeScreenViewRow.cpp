/*
 * Fills an upgrade row from its view model and turns a press of its button into a bought tier.
 * Initialize stores the view model and icons, listens for the unlock and draws the row once;
 * RefreshView then copies the current state into the widgets whenever it is called. A click runs
 * its checks, upgrades through the view model and redraws, so the row keeps no tier or price of
 * its own.
 */
#include "game/UI/UpgradeScreenViewRow.h"

#include "game/GameManager/GameManager.h"
#include "game/SFX/SFXManager.h"
#include "game/Utils/EnumText.h"
#include "game/Utils/Exceptions.h"

#include "engine/assets/Instantiate.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>

namespace game {

namespace {

// The frame is the slot's direct parent in the scene, so each slot image needs one. Switching the
// frame hides the image with it.
engine::GameObject* FrameOf(const engine::Image& slot) { return slot.transform()->Parent()->gameObject(); }

}  // namespace

void UpgradeScreenViewRow::VisitFields(engine::FieldVisitor& v) {
    v.Field("upgradeTierSound", upgradeTierSound);
    v.Field("upgradeTierVolume", upgradeTierVolume);
    v.Field("targetSlots", targetSlots);
    v.Field("icon", icon);
    v.Field("statsRow", statsRow);
    v.Field("statsContainer", statsContainer);
    v.Field("txtName", txtName);
    v.Field("txtCurrentTier", txtCurrentTier);
    v.Field("txtNextTierCost", txtNextTierCost);
    v.Field("btnUpgrade", btnUpgrade);
    v.Field("maxedOutObject", maxedOutObject);
}

void UpgradeScreenViewRow::Awake() {
    btnUpgrade->onClick.AddListener(this, &UpgradeScreenViewRow::OnUpgradeClicked);
    for (const auto& slot : targetSlots) FrameOf(*slot)->SetActive(false);
}

void UpgradeScreenViewRow::OnDestroy() {
    if (auto* button = btnUpgrade.Get()) button->onClick.RemoveListener(this, &UpgradeScreenViewRow::OnUpgradeClicked);
    // The view models outlive the scene.
    if (_viewModel) _viewModel->IsUnlocked().ValueChanged.Unsubscribe(this, &UpgradeScreenViewRow::OnUnlockedChanged);
}

void UpgradeScreenViewRow::Initialize(std::shared_ptr<IUpgradeableViewModel> viewModel,
                                      std::shared_ptr<const engine::Sprite> mainIcon,
                                      std::vector<std::shared_ptr<const engine::Sprite>> targetIcons) {
    // The pointer may carry no ownership, as the player's row passes it; it still compares as
    // non-null, so the test in OnDestroy works for it too.
    _viewModel = std::move(viewModel);
    _targetIcons = std::move(targetIcons);
    _mainIcon = std::move(mainIcon);
    // Meant to run once per row: a second call would leave the subscription on the earlier view
    // model in place.
    _viewModel->IsUnlocked().ValueChanged.Subscribe(this, &UpgradeScreenViewRow::OnUnlockedChanged);
    RefreshView();
}

// The subscription lasts until OnDestroy, so a row hidden while locked still hears the unlock and
// appears.
void UpgradeScreenViewRow::OnUnlockedChanged(const bool&, const bool& newValue) { gameObject()->SetActive(newValue); }

void UpgradeScreenViewRow::RefreshView() {
    // The event reports changes only, so the present state has to be read here.
    gameObject()->SetActive(_viewModel->IsUnlocked().Value());
    icon->sprite = _mainIcon;
    // Icons beyond the slots are not shown; slots beyond the icons keep their frames hidden.
    for (size_t i = 0; i < std::min(_targetIcons.size(), targetSlots.size()); ++i) {
        // With three icons and two slots the third icon is dropped; with one icon and three slots
        // only the first frame is switched on.
        engine::Image& slot = *targetSlots[i];
        FrameOf(slot)->SetActive(true);
        slot.sprite = _targetIcons[i];
    }
    txtName->text = _viewModel->Name();

    if (_viewModel->IsMaxTier()) {
        txtCurrentTier->text = "Max";
        txtNextTierCost->text = "Max";
        btnUpgrade->interactable = false;
        statsContainer->gameObject()->SetActive(false);
        maxedOutObject->SetActive(true);
        // Leaves before the stats, the price and OnRefreshView, which all concern a next tier.
        return;
    }

    maxedOutObject->SetActive(false);
    const std::vector<UpgradeStat> stats = _viewModel->GetUpgradeStats();
    // The optional tells "not made yet" from "made, but no stats": an empty list is not built
    // again.
    if (!_rows) {
        _rows.emplace();
        for (size_t i = 0; i < stats.size(); ++i) {
            UpgradeStatsRowView* line = engine::Instantiate(statsRow.Get(), statsContainer.Get());
            // A copy is active only when its template is, so it is switched on explicitly.
            line->gameObject()->SetActive(true);
            _rows->emplace_back(line);
        }
    }
    for (size_t i = 0; i < std::min(stats.size(), _rows->size()); ++i)
        (*_rows)[i]->Initialize(stats[i].Description(), stats[i].CurrentValue(), stats[i].NewValue());
    // Stays pressable when the money is short; OnUpgradeClicked checks that.
    btnUpgrade->interactable = true;
    // Tiers count from zero: tier 0 reads "Lv. 1", tier 4 reads "Lv. 5".
    txtCurrentTier->text = fmt::format("Lv. {0}", _viewModel->CurrentTier().Value() + 1);
    txtNextTierCost->text = std::to_string(_viewModel->CostToUpgrade());
    OnRefreshView();
}

GameManager& UpgradeScreenViewRow::Registry() {
    GameManager* registry = GameManager::Instance();
    if (!registry) throw InvalidOperationError("No scene registry for the upgrade rows");
    return *registry;
}

void UpgradeScreenViewRow::WarnMissingSceneObject(const char* kind, MarketIdentity identity) const {
    engine::Log::Warning(this, "No {0} {1} in the scene for its upgrade row; the row is left out", kind,
                         EnumToString(identity));
}

void UpgradeScreenViewRow::OnUpgradeClicked() {
    // The highest tier has no next tier to price or buy.
    if (_viewModel->IsMaxTier()) return;
    // Too little money ends the click without sound or redraw.
    if (!_viewModel->HaveEnoughMoneyToUpgrade()) return;
    _viewModel->UpgradeTier();
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySFX(upgradeTierSound, upgradeTierVolume);
    // Must follow UpgradeTier to show the new tier; buying the last one takes the "Max" branch.
    RefreshView();
}

}  // namespace game
