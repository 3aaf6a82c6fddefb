/*
 * Builds the shop tiles in two steps: the template's components decide which catalogue ids are
 * gathered, then a single loop pairs each id with its view model and copies the template into the
 * container.
 */
#include "game/Customization/CustomizationGridView.h"

#include "game/Configuration/ConfigurationService.h"
#include "game/Customization/CustomizationHatItemView.h"
#include "game/Customization/CustomizationSkinItemView.h"
#include "game/GameState/GameStateViewModel.h"

#include "engine/assets/Instantiate.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

ENGINE_REGISTER_COMPONENT(CustomizationGridView);

void CustomizationGridView::VisitFields(engine::FieldVisitor& v) {
    v.Field("itemTemplate", itemTemplate);
    v.Field("container", container);
}

void CustomizationGridView::Awake() {
    CustomizationItemView* tile = itemTemplate.Get();
    std::vector<std::string> ids;
    if (tile->GetComponent<CustomizationHatItemView>())
        for (const auto& [id, hat] : ConfigurationService::CustomizationHats()) ids.push_back(id);
    // Not an else: a template with both components lists both kinds, and one with neither leaves
    // the grid empty.
    if (tile->GetComponent<CustomizationSkinItemView>())
        for (const auto& [id, skin] : ConfigurationService::CustomizationSkins()) ids.push_back(id);

    for (const std::string& id : ids) {
        const auto* viewModel = GameStateViewModel::CustomizationItems().Find(id);
        // Looked up before copying, so a skipped item leaves no blank tile behind.
        if (!viewModel) {
            engine::Log::Warning("The cosmetic item {0} has no view model: the shop shows no tile for it", id);
            continue;
        }
        if (CustomizationItemView* copy = engine::Instantiate(tile, container.Get())) copy->Initialize(*viewModel);
    }
}

}  // namespace game
