#pragma once
// The player's relation to one hat or skin of the catalogue: owned, rewarded videos watched towards it, worn,
// and its purchase. Wraps the item's record in the save tree.
#include "game/Configuration/CustomizationItem.h"
#include "game/SaveGame/CustomizationItemData.h"
#include "game/Utils/ObservableVariable.h"

#include "engine/tasks/Task.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game {

class CustomizationItemViewModel : public std::enable_shared_from_this<CustomizationItemViewModel> {
public:
    virtual ~CustomizationItemViewModel() = default;
    CustomizationItemViewModel(const CustomizationItemViewModel&) = delete;
    CustomizationItemViewModel& operator=(const CustomizationItemViewModel&) = delete;

    ObservableVariable<bool> IsOwned;
    ObservableVariable<int32_t> CurrentProgress;

    const std::string& Id() const { return _item->Id(); }
    const CustomizationItem& Item() const { return *_item; }
    virtual bool IsEquipped() const = 0;

    // True when this call bought the item. The shop offers it only for items not owned. An ad price may take
    // several calls: each watched video (or spent ticket) counts one towards it.
    engine::Task<bool> TryBuy();
    // Adds to the ad progress without saving.
    void Progress(int32_t amount);

protected:
    CustomizationItemViewModel(std::shared_ptr<CustomizationItemData> model, std::shared_ptr<const CustomizationItem> item);

private:
    // Holds the item alive while the ad plays.
    static engine::Task<bool> TryBuyAsync(std::shared_ptr<CustomizationItemViewModel> self);
    void Buy();
    void UpdateViewModel();

    std::shared_ptr<CustomizationItemData> _model;
    std::shared_ptr<const CustomizationItem> _item;
};

}  // namespace game
