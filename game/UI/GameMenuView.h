#pragma once
// The market's menu bar: the Upgrades and the Markets buttons with their count badges. Each button shows once
// its tutorial step is done (while the step runs the tutorial overlay drives it), and its badge shows only then:
// the Upgrades badge counts the current market's assistants and generators with an upgrade notification, the
// Markets badge the markets that are unlocked and not yet revealed. A count of 0 hides the badge.
#include "game/Utils/ObservableVariable.h"

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <memory>
#include <vector>

namespace game {

class GameMenuView final : public engine::Component {
public:
    engine::Handle<engine::Button> btnUpgrades;
    engine::Handle<engine::Text> txtUpgradesBubble;
    engine::Handle<engine::GameObject> btnUpgradesNotificationBubble;
    engine::Handle<engine::Button> btnMarkets;
    engine::Handle<engine::Text> txtMarketsBubble;
    engine::Handle<engine::GameObject> btnMarketsNotificationBubble;

    void VisitFields(engine::FieldVisitor& v) override;

    void RefreshUpgradeNotificationBubble();
    void RefreshMarketsNotificationBubble();

    void OnUpgradeIsNotificationActiveValueChanged(const bool& oldValue, const bool& newValue);
    void OnFTUEUpgradesFinished();
    void OnMarketIsUnlockedValueChanged(const bool& oldValue, const bool& newValue);
    void OnMarketIsRevealedValueChanged(const bool& oldValue, const bool& newValue);
    void OnFTUEMarketsFinished();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using Observables = std::vector<std::shared_ptr<ObservableVariable<bool>>>;

    void Subscribe();
    void Unsubscribe();
    void Refresh();

    bool _started = false;
    // What was subscribed to, kept alive so each handler comes off the very observable it went on, even after
    // a promotion or a market change has made new ones.
    Observables _upgradeNotifications;
    Observables _marketsUnlocked;
    Observables _marketsRevealed;
};

}  // namespace game
