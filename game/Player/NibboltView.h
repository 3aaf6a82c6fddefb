#pragma once
// The look of a Nibbolt character (the mascot and every customer): the worn hat, drawn behind or in front of the
// head, and the eight body-part sprites of the worn skin, following a customisation view model. Ids the
// catalogue lacks change nothing; taking a skin off keeps the last one's sprites, taking a hat off hides it.
#include "game/GameState/NibboltCustomizationViewModel.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>
#include <optional>
#include <string>

namespace game {

class NibboltView final : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> hatRenderer;
    int hatSortingOrderBehind = 0;
    int hatSortingOrderFront = 0;
    engine::Handle<engine::SpriteRenderer> HEAD;
    engine::Handle<engine::SpriteRenderer> BODY;
    engine::Handle<engine::SpriteRenderer> ARM_L;
    engine::Handle<engine::SpriteRenderer> ARM_R;
    engine::Handle<engine::SpriteRenderer> LEG_L;
    engine::Handle<engine::SpriteRenderer> LEG_R;
    engine::Handle<engine::SpriteRenderer> EAR_L;
    engine::Handle<engine::SpriteRenderer> EAR_R;

    void VisitFields(engine::FieldVisitor& v) override;

    // Follows this view model from now on; the one it followed before is let go first.
    void Initialize(std::shared_ptr<NibboltCustomizationViewModel> viewModel);

    void OnEquippedHatValueChanged(const std::optional<std::string>& oldId, const std::optional<std::string>& newId);
    void OnEquippedSkinValueChanged(const std::optional<std::string>& oldId, const std::optional<std::string>& newId);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void TryHat();
    void TrySkin();
    void Unbind();

    std::shared_ptr<NibboltCustomizationViewModel> _viewModel;
};

}  // namespace game
