/*
 * Fills an upgrade row from a generator view model: the scene generator with the same market
 * identity supplies the icon and its product's sprite, and without one the base row stays
 * uninitialized.
 */
#include "game/UI/GeneratorUpgradeScreenViewRow.h"

#include "game/GameManager/GameManager.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GeneratorUpgradeScreenViewRow);

bool GeneratorUpgradeScreenViewRow::Initialize(const std::shared_ptr<MarketStateGeneratorViewModel>& viewModel) {
    _generator = FindSceneObject(Registry().Generators(), viewModel->MarketIdentity(), "generator");
    if (!_generator) return false;
    UpgradeScreenViewRow::Initialize(viewModel, _generator->Icon(), {engine::Sprite::Load(_generator->ProductData->Icon)});
    return true;
}

}  // namespace game
