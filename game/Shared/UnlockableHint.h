#pragma once
// The price marker: the pad on the floor where the mascot stands still to pay for an object. It shows the money
// still owed and a fill of the share already paid, shows itself exactly while the object may be bought, and
// passes each payment on to the object's view model.
#include "game/Interfaces/IInteractable.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <memory>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class MarketStateUnlockableObjectViewModel;
class MarketUnlockableObjectConfiguration;

class UnlockableHint final : public engine::Component, public virtual IInteractable {
public:
    engine::Handle<engine::Text> priceText;
    engine::Handle<engine::Image> fillProgress;
    engine::Handle<engine::GameObject> arrowIndicator;
    engine::Handle<engine::Image> gift;

    void VisitFields(engine::FieldVisitor& v) override;

    // The configuration is the view model's own; the pad keeps the view model alive.
    void Initialize(std::shared_ptr<MarketStateUnlockableObjectViewModel> viewModel,
                    const MarketUnlockableObjectConfiguration& configuration, bool showGift);
    // One payment, never more than is owed; the caller has taken it from the mascot's money already.
    void Pay(int32_t amountToPay);

    int32_t MoneyLeft() const;
    bool CanInteract() const override { return true; }
    // Paid share of the whole price, 1 when nothing was ever owed.
    float FillAmount() const;

    void OnIsUnlockableValueChanged(const bool& oldValue, const bool& newValue);

protected:
    void OnDestroy() override;

private:
    void Show();
    void Hide();
    void RefreshPrice();

    std::shared_ptr<MarketStateUnlockableObjectViewModel> _viewModel;
    const MarketUnlockableObjectConfiguration* _configuration = nullptr;
};

}  // namespace game
