/*
 * Dresses a character from the catalogue of hats and skins. Initialize binds a view model, whose
 * change events then lead to TryHat and TrySkin; these look the worn id up and put the sprites on
 * the renderers. The look is first applied in Start, so a view model bound earlier waits until
 * then.
 */
#include "game/Player/NibboltView.h"

#include "game/Configuration/ConfigurationService.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace game {

ENGINE_REGISTER_COMPONENT(NibboltView);

namespace {

// A part without a renderer is skipped, and a sprite that fails to load leaves the part's present
// one in place.
void ShowSprite(const engine::Handle<engine::SpriteRenderer>& part, const std::string& spriteName) {
    engine::SpriteRenderer* renderer = part.Get();
    if (!renderer) return;
    if (auto sprite = engine::Sprite::Load(spriteName)) renderer->sprite = std::move(sprite);
}

}  // namespace

void NibboltView::VisitFields(engine::FieldVisitor& v) {
    v.Field("hatRenderer", hatRenderer);
    v.Field("hatSortingOrderBehind", hatSortingOrderBehind);
    v.Field("hatSortingOrderFront", hatSortingOrderFront);
    v.Field("HEAD", HEAD);
    v.Field("BODY", BODY);
    v.Field("ARM_L", ARM_L);
    v.Field("ARM_R", ARM_R);
    v.Field("LEG_L", LEG_L);
    v.Field("LEG_R", LEG_R);
    v.Field("EAR_L", EAR_L);
    v.Field("EAR_R", EAR_R);
}

void NibboltView::Initialize(std::shared_ptr<NibboltCustomizationViewModel> viewModel) {
    // Must come first: otherwise the former view model would go on changing this character.
    // Passing null therefore just unbinds.
    Unbind();
    _viewModel = std::move(viewModel);
    if (!_viewModel) return;
    _viewModel->EquippedHat.ValueChanged.Subscribe(this, &NibboltView::OnEquippedHatValueChanged);
    _viewModel->EquippedSkin.ValueChanged.Subscribe(this, &NibboltView::OnEquippedSkinValueChanged);
    // A view model taken after the first frame shows its look at once, as the first one did then.
    if (Started()) {
        TryHat();
        TrySkin();
    }
}

void NibboltView::Start() {
    TryHat();
    TrySkin();
}

void NibboltView::OnDestroy() { Unbind(); }

// Called from both Initialize and OnDestroy; the reset at the end makes a repeated call do
// nothing. The view model can outlive this component, so the handlers have to be taken off it.
void NibboltView::Unbind() {
    if (!_viewModel) return;
    _viewModel->EquippedHat.ValueChanged.Unsubscribe(this, &NibboltView::OnEquippedHatValueChanged);
    _viewModel->EquippedSkin.ValueChanged.Unsubscribe(this, &NibboltView::OnEquippedSkinValueChanged);
    _viewModel.reset();
}

void NibboltView::TryHat() {
    if (!_viewModel) return;
    const std::optional<std::string>& id = _viewModel->EquippedHat.Value();
    if (!id) return;
    const auto* hat = ConfigurationService::CustomizationHats().Find(*id);
    engine::SpriteRenderer* renderer = hatRenderer.Get();
    if (!hat || !renderer) return;
    ShowSprite(hatRenderer, (*hat)->Icon);
    // Any value other than Front is drawn with the behind order.
    renderer->sortingOrder =
        (*hat)->SortingOrder == HatSortingOrder::Front ? hatSortingOrderFront : hatSortingOrderBehind;
    // Taking a hat off deactivates this object, so the next hat has to switch it on again.
    renderer->gameObject()->SetActive(true);
}

void NibboltView::TrySkin() {
    if (!_viewModel) return;
    const std::optional<std::string>& id = _viewModel->EquippedSkin.Value();
    if (!id || id->empty()) return;
    const auto* found = ConfigurationService::CustomizationSkins().Find(*id);
    if (!found) return;
    const NibboltSkin& skin = **found;
    ShowSprite(HEAD, skin.HEAD);
    ShowSprite(BODY, skin.BODY);
    ShowSprite(ARM_L, skin.ARM_L);
    ShowSprite(ARM_R, skin.ARM_R);
    ShowSprite(LEG_L, skin.LEG_L);
    ShowSprite(LEG_R, skin.LEG_R);
    ShowSprite(EAR_L, skin.EAR_L);
    ShowSprite(EAR_R, skin.EAR_R);
}

void NibboltView::OnEquippedHatValueChanged(const std::optional<std::string>&, const std::optional<std::string>& newId) {
    if (!newId || newId->empty()) {
        if (engine::SpriteRenderer* renderer = hatRenderer.Get()) renderer->gameObject()->SetActive(false);
        return;
    }
    // TryHat reads the id from the view model, not from newId, so it relies on the observable
    // holding the new value before it notifies.
    TryHat();
}

void NibboltView::OnEquippedSkinValueChanged(const std::optional<std::string>&, const std::optional<std::string>& newId) {
    if (newId && !newId->empty()) TrySkin();
}

}  // namespace game
