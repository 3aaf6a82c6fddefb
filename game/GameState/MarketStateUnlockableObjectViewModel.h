#pragma once
// An object of a market bought with money (register, shelf, generator, assistant, next-market node): unlocked
// and unlockable flags, money still to pay, the tutorial arrow, payment towards the unlock and the unlock with
// its drops and its chain of newly unlockable objects. Wraps the object's record in the save tree.
#include "game/Configuration/MarketIdentity.h"
#include "game/Configuration/MarketUnlockableObjectConfiguration.h"
#include "game/SaveGame/UnlockableObjectData.h"
#include "game/Utils/ObservableVariable.h"
#include "game/Utils/OrderedMap.h"

#include "engine/events/Event.h"
#include "engine/tasks/Task.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class MarketStateUnlockableObjectViewModel
    : public std::enable_shared_from_this<MarketStateUnlockableObjectViewModel> {
public:
    using UnlockableObjectsMap = OrderedMap<game::MarketIdentity, std::shared_ptr<MarketStateUnlockableObjectViewModel>>;

    virtual ~MarketStateUnlockableObjectViewModel() = default;
    MarketStateUnlockableObjectViewModel(const MarketStateUnlockableObjectViewModel&) = delete;
    MarketStateUnlockableObjectViewModel& operator=(const MarketStateUnlockableObjectViewModel&) = delete;

    // Raised after any object of any market unlocks.
    static engine::Event<>& Unlocked();

    // Bought and working.
    virtual ObservableVariable<bool>& IsUnlocked() { return _isUnlocked; }
    // May be bought now: its price marker shows.
    ObservableVariable<bool>& IsUnlockable() { return _isUnlockable; }
    ObservableVariable<int32_t>& UnlockMoneyLeft() { return _unlockMoneyLeft; }
    const MarketUnlockableObjectConfiguration& Configuration() const { return *_configuration; }
    game::MarketIdentity MarketIdentity() const { return _model->MarketIdentity; }
    bool ArrowIndicatorAlreadyShown() const { return _model->ArrowIndicatorAlreadyShown; }

    // The price marker pays at most what is left. The unlock starts when exactly nothing is left: everything it
    // changes is changed and saved in that step; the drops' fly-ins follow, and what they hold back from the
    // screen (the next price markers, the upgrade badge, Unlocked) shows when they are over.
    void PayToUnlock(int32_t amountToPay);
    void MakeUnlockable();
    // Once per object and save.
    void ShowArrowIndicator();

    // The objects of the same market, where an unlock finds the objects it makes unlockable. The market view
    // model sets it when it builds its objects; an object without a market makes nothing unlockable.
    void SetMarketObjects(std::weak_ptr<const UnlockableObjectsMap> marketObjects);

protected:
    MarketStateUnlockableObjectViewModel(std::shared_ptr<UnlockableObjectData> model,
                                         std::shared_ptr<const MarketUnlockableObjectConfiguration> configuration);

    // The kind's own change at the unlock, made in the unlock's step with the rest of its state.
    virtual void OnUnlocked() {}
    // Shows that change once the drops' fly-ins are over, before Unlocked is raised.
    virtual void OnUnlockShown() {}

private:
    // Holds the object alive until the unlock is through.
    static engine::Task<void> UnlockAsync(std::shared_ptr<MarketStateUnlockableObjectViewModel> self);
    // The objects of its market that its unlock makes buyable, in the market's order; none already bought.
    std::vector<std::shared_ptr<MarketStateUnlockableObjectViewModel>> ObjectsItUnlocks() const;
    void UpdateViewModel();

    ObservableVariable<bool> _isUnlocked;
    ObservableVariable<bool> _isUnlockable;
    ObservableVariable<int32_t> _unlockMoneyLeft;
    std::shared_ptr<UnlockableObjectData> _model;
    std::shared_ptr<const MarketUnlockableObjectConfiguration> _configuration;
    std::weak_ptr<const UnlockableObjectsMap> _marketObjects;
};

}  // namespace game
