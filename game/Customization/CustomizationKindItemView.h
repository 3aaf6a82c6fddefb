#pragma once
// What the hat and skin kinds of a shop tile share: the tile they serve, and its worn mark following the player's
// worn id of their kind while they are enabled, shown exactly while that id is the tile's item, and brought up
// to date whenever they are enabled again.
#include "game/Customization/CustomizationItemView.h"
#include "game/GameState/CustomizationItemViewModel.h"
#include "game/GameState/NibboltCustomizationViewModel.h"
#include "game/Utils/ObservableVariable.h"

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"

#include <memory>
#include <optional>
#include <string>

namespace game {

class CustomizationKindItemView : public engine::Component {
public:
    using WornId = ObservableVariable<std::optional<std::string>>;

    engine::Handle<CustomizationItemView> customizationItemView;

    void VisitFields(engine::FieldVisitor& v) override;

    void Initialize(std::shared_ptr<CustomizationItemViewModel> viewModel);

protected:
    void OnEnable() override;
    void OnDisable() override;

    virtual WornId& WornIdOf(NibboltCustomizationViewModel& worn) const = 0;
    void OnWornIdChanged(const std::optional<std::string>& oldId, const std::optional<std::string>& newId);

private:
    // The player's worn ids live for the whole run; kept to leave the very observable listened to.
    WornId* _wornId = nullptr;
};

}  // namespace game
