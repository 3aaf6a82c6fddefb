/*
 * Fills an upgrade row for one assistant. Initialize stores the scene assistant first, because
 * TargetIcons reads that handle to decide which icons to collect for the base row.
 */
#include "game/UI/AssistantUpgradeScreenViewRow.h"

#include "game/Assistants/Chef.h"
#include "game/GameManager/GameManager.h"

#include "engine/core/ComponentRegistry.h"

#include <algorithm>

namespace game {

ENGINE_REGISTER_COMPONENT(AssistantUpgradeScreenViewRow);

bool AssistantUpgradeScreenViewRow::Initialize(const std::shared_ptr<MarketStateAssistantViewModel>& viewModel) {
    _assistant = FindSceneObject(Registry().Assistants(), viewModel->MarketIdentity(), "assistant");
    // A failed lookup returns before the base row's Initialize is called.
    if (!_assistant) return false;
    UpgradeScreenViewRow::Initialize(viewModel, _assistant->Icon(), TargetIcons());
    return true;
}

std::vector<std::shared_ptr<const engine::Sprite>> AssistantUpgradeScreenViewRow::TargetIcons() const {
    std::vector<std::shared_ptr<const engine::Sprite>> icons;
    // A chef is a servant: it is asked first.
    if (const auto* chef = dynamic_cast<const Chef*>(_assistant.Get())) {
        // An empty tray handle never matches.
        const auto carries = [chef](const GeneratorRequirement* tray) {
            return tray && std::find(chef->Products.begin(), chef->Products.end(), tray->ProductData()) !=
                               chef->Products.end();
        };
        for (const auto& generator : Registry().Generators()) {
            if (!generator) continue;
            const auto& trays = generator->Requirements;
            // A generator is added once however many of its trays match: two matching trays still
            // give one icon.
            if (std::any_of(trays.begin(), trays.end(), [&](const auto& tray) { return carries(tray.Get()); }))
                icons.push_back(generator->Icon());
        }
    } else if (const auto* servant = dynamic_cast<const Servant*>(_assistant.Get())) {
        for (const auto& product : servant->Products) icons.push_back(engine::Sprite::Load(product->Icon));
    }
    // Empty when the assistant is neither a chef nor a servant, or when nothing matched.
    return icons;
}

}  // namespace game
