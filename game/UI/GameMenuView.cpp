/*
 * Keeps the upgrades and markets buttons and their count badges in step with the game state. The
 * event handlers lead to two refresh methods, which recount from the view models instead of
 * adjusting a stored number and hand the result to ShowButtonAndBubble. Subscribe records the
 * observables it attaches to, so that Unsubscribe can detach from those same objects. The
 * subscriptions last from Start, or a later OnEnable, until OnDisable.
 */
#include "game/UI/GameMenuView.h"

#include "game/GameState/GameStateViewModel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

#include <cstdint>
#include <string>

namespace game {

ENGINE_REGISTER_COMPONENT(GameMenuView);

namespace {

// One button of the bar and its badge. While the button's tutorial step runs, the tutorial owns the button and
// no badge shows; the badge also waits for the step to be done, so a step that starts right after a count
// changed (the markets step follows the market's unlock) never finds a badge on its button.
void ShowButtonAndBubble(engine::Button& button, engine::GameObject& bubble, engine::Text& text, bool stepInProgress,
                         bool stepDone, int32_t count) {
    // With a count of 3, a running step leaves the button as it is and hides the badge, a finished
    // step shows the button with a badge of 3, and a step neither running nor done hides both.
    if (!stepInProgress) button.gameObject()->SetActive(stepDone);
    const bool shown = count != 0 && !stepInProgress && stepDone;
    if (shown) text.text = std::to_string(count);
    bubble.SetActive(shown);
}

template <class ViewModels>
int32_t CountNotifications(const ViewModels& viewModels) {
    int32_t count = 0;
    for (const auto& [identity, viewModel] : viewModels)
        if (viewModel->IsNotificationActive().Value()) ++count;
    return count;
}

template <class ViewModels>
void AddNotifications(const ViewModels& viewModels, std::vector<std::shared_ptr<ObservableVariable<bool>>>& into) {
    // The pointer refers to the observable but shares ownership of its view model, so the view
    // model stays alive until Unsubscribe clears the list.
    for (const auto& [identity, viewModel] : viewModels)
        into.push_back(std::shared_ptr<ObservableVariable<bool>>(viewModel, &viewModel->IsNotificationActive()));
}

}  // namespace

void GameMenuView::VisitFields(engine::FieldVisitor& v) {
    v.Field("btnUpgrades", btnUpgrades);
    v.Field("txtUpgradesBubble", txtUpgradesBubble);
    v.Field("btnUpgradesNotificationBubble", btnUpgradesNotificationBubble);
    v.Field("btnMarkets", btnMarkets);
    v.Field("txtMarketsBubble", txtMarketsBubble);
    v.Field("btnMarketsNotificationBubble", btnMarketsNotificationBubble);
}

void GameMenuView::Start() {
    // An OnEnable before this point returns early; otherwise it and Start would both subscribe and
    // each handler would be attached twice.
    _started = true;
    Subscribe();
    Refresh();
}

// Back from being switched off: the subscriptions went with the disable.
void GameMenuView::OnEnable() {
    if (!_started) return;
    Subscribe();
    Refresh();
}

void GameMenuView::OnDisable() { Unsubscribe(); }

void GameMenuView::Subscribe() {
    const auto& market = GameStateViewModel::CurrentMarket().Value();
    AddNotifications(market->AssistantsViewModels(), _upgradeNotifications);
    AddNotifications(market->GeneratorsViewModels(), _upgradeNotifications);
    // Goes over the whole list, so the list must be empty when Subscribe begins: entries left from
    // an earlier call would get the handler again.
    for (const auto& notification : _upgradeNotifications)
        notification->ValueChanged.Subscribe(this, &GameMenuView::OnUpgradeIsNotificationActiveValueChanged);

    for (const auto& [type, viewModel] : GameStateViewModel::MarketsViewModels()) {
        _marketsUnlocked.push_back(viewModel->IsUnlocked());
        viewModel->IsUnlocked()->ValueChanged.Subscribe(this, &GameMenuView::OnMarketIsUnlockedValueChanged);
        _marketsRevealed.push_back(viewModel->IsRevealed());
        viewModel->IsRevealed()->ValueChanged.Subscribe(this, &GameMenuView::OnMarketIsRevealedValueChanged);
    }

    GameStateViewModel::FTUEUpgradesFinished().Subscribe(this, &GameMenuView::OnFTUEUpgradesFinished);
    GameStateViewModel::FTUEMarketsFinished().Subscribe(this, &GameMenuView::OnFTUEMarketsFinished);
}

void GameMenuView::Unsubscribe() {
    // Works from the stored lists and not from CurrentMarket, which may be a different market by
    // now.
    for (const auto& notification : _upgradeNotifications)
        notification->ValueChanged.Unsubscribe(this, &GameMenuView::OnUpgradeIsNotificationActiveValueChanged);
    for (const auto& unlocked : _marketsUnlocked)
        unlocked->ValueChanged.Unsubscribe(this, &GameMenuView::OnMarketIsUnlockedValueChanged);
    for (const auto& revealed : _marketsRevealed)
        revealed->ValueChanged.Unsubscribe(this, &GameMenuView::OnMarketIsRevealedValueChanged);
    // Leaves the lists empty for the next Subscribe and gives up the shared ownership they held.
    _upgradeNotifications.clear();
    _marketsUnlocked.clear();
    _marketsRevealed.clear();

    GameStateViewModel::FTUEUpgradesFinished().Unsubscribe(this, &GameMenuView::OnFTUEUpgradesFinished);
    GameStateViewModel::FTUEMarketsFinished().Unsubscribe(this, &GameMenuView::OnFTUEMarketsFinished);
}

void GameMenuView::Refresh() {
    RefreshUpgradeNotificationBubble();
    RefreshMarketsNotificationBubble();
}

void GameMenuView::RefreshUpgradeNotificationBubble() {
    // The mascot's own notification is not counted.
    const auto& market = GameStateViewModel::CurrentMarket().Value();
    // Assistants and generators share one badge: 2 active notifications and 1 make 3.
    const int32_t count =
        CountNotifications(market->AssistantsViewModels()) + CountNotifications(market->GeneratorsViewModels());
    ShowButtonAndBubble(*btnUpgrades, *btnUpgradesNotificationBubble, *txtUpgradesBubble,
                        GameStateViewModel::UpgradeScreenFTUEInProgress(), GameStateViewModel::UpgradeScreenFTUEDone(),
                        count);
}

void GameMenuView::RefreshMarketsNotificationBubble() {
    int32_t count = 0;
    // Counted afresh on an unlock as well as on a reveal, as both observables lead here.
    for (const auto& [type, viewModel] : GameStateViewModel::MarketsViewModels())
        if (viewModel->AwaitsReveal()) ++count;
    ShowButtonAndBubble(*btnMarkets, *btnMarketsNotificationBubble, *txtMarketsBubble,
                        GameStateViewModel::MarketsFTUEInProgress(), GameStateViewModel::MarketsFTUEDone(), count);
}

void GameMenuView::OnUpgradeIsNotificationActiveValueChanged(const bool&, const bool&) {
    RefreshUpgradeNotificationBubble();
}

// The end of the step need not change a count, so it needs its own refresh to bring back the
// button and badge.
void GameMenuView::OnFTUEUpgradesFinished() { RefreshUpgradeNotificationBubble(); }

void GameMenuView::OnMarketIsUnlockedValueChanged(const bool&, const bool&) { RefreshMarketsNotificationBubble(); }

void GameMenuView::OnMarketIsRevealedValueChanged(const bool&, const bool&) { RefreshMarketsNotificationBubble(); }

void GameMenuView::OnFTUEMarketsFinished() { RefreshMarketsNotificationBubble(); }

}  // namespace game
