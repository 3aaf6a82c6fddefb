/*
 * Runs a machine that turns one unit from each tray into one product on an output slot. Binding
 * ties it to its view model and trays; from then on tray deliveries, capacity changes, pickups and
 * repairs all go through TryResumeGeneration, the one place that turns production on. Update runs
 * the timer and calls GenerateProduct, which consumes the ingredients, stops the machine when
 * output or trays no longer allow another unit, and may break it. The product list works as a
 * stack whose size is also the index of the next free slot.
 */
#include "game/Generators/Generator.h"

#include "game/GameState/GameStateViewModel.h"
#include "game/GameState/MarketStateGeneratorViewModel.h"
#include "game/GameState/MarketStateViewModel.h"
#include "game/Interfaces/IUnlockRegistry.h"
#include "game/Products/ProductViewPool.h"
#include "game/Warnings/MarketWarningController.h"
#include "game/Utils/EnumText.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/physics/Collider2D.h"
#include "engine/base/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace game {

ENGINE_REGISTER_COMPONENT(Generator);

namespace {
constexpr const char* kIsGenerating = "IsGenerating";
}

void Generator::VisitFields(engine::FieldVisitor& v) {
    UnlockableObject::VisitFields(v);
    v.Field("Requirements", Requirements);
    v.Field("ProductData", ProductData);
    v.Field("ServantPickupPoint", ServantPickupPoint);
    v.Field("_isBreakable", _isBreakable);
    v.Field("brokenVisuals", brokenVisuals);
    v.Field("slots", slots);
    v.Field("repairAnimation", repairAnimation);
    v.Field("animator", animator);
}

// One sequence for all generators, so with a fixed seed the outcome still depends on the order in
// which they draw.
Random& Generator::BreakRandom() {
    static Random random;
    return random;
}

// The comparison is not plain equality because capacity can change while units are out, and stock
// above it must still count as full.
bool Generator::StockIsFull() const { return _viewModel && CurrentStock() >= _viewModel->MaxStack().Value(); }

std::shared_ptr<const engine::Sprite> Generator::Icon() const {
    return _viewModel ? engine::Sprite::Load(_viewModel->Configuration().Icon) : nullptr;
}

void Generator::BindViewModel() {
    const auto& market = GameStateViewModel::CurrentMarket().Value();
    const auto* found = market ? market->GeneratorsViewModels().Find(Identity) : nullptr;
    // The checks come before _viewModel is set: a generator rejected here keeps it null, and
    // UnbindViewModel then skips the unsubscribing.
    if (!found || !*found) {
        FailBinding();
        return;
    }
    if (!ProductData) {
        engine::Log::Error(this, "Generator {0} makes no product", EnumToString(Identity));
        gameObject()->SetActive(false);
        return;
    }
    // Fed from part of its ingredients, it would make the product out of less than it takes.
    if (Requirements.size() < ProductData->Ingredients.size()) {
        engine::Log::Error(this, "Generator {0} has {1} trays for the {2} ingredients of {3}; it makes nothing",
                           EnumToString(Identity), Requirements.size(), ProductData->Ingredients.size(),
                           ProductData->Name);
        gameObject()->SetActive(false);
        return;
    }
    _viewModel = *found;
    _viewModel->MaxStack().ValueChanged.Subscribe(this, &Generator::OnMaxStackChanged);
    UnlockableObject::BindViewModel();
    _collider = GetComponent<engine::Collider2D>();
    // Has to run before the loop, which reads ingredients[i] for every tray. With three trays and
    // two ingredients, i = 2 would read past the end.
    DropExtraRequirements();
    const auto& ingredients = ProductData->Ingredients;
    for (size_t i = 0; i < Requirements.size(); ++i) {
        GeneratorRequirement& tray = *Requirements[i];
        tray.ProductAdded.Subscribe(this, &Generator::OnRequirementProductAdded);
        // A tray that already has its product keeps it; SetRequirementProducts, by contrast,
        // overwrites it.
        if (!tray.ProductData()) tray.SetProduct(ingredients[i], this);
        tray.Initialize(_viewModel);
    }
}

// A leftover tray would never be given an ingredient, and while empty it would block production
// through AnyRequirementEmpty. The extras are switched off first, since resize drops the handles
// to them.
void Generator::DropExtraRequirements() {
    const size_t ingredients = ProductData->Ingredients.size();
    if (Requirements.size() <= ingredients) return;
    engine::Log::Error(this, "Generator {0} has {1} trays for the {2} ingredients of {3}; the extra trays are left out",
                       EnumToString(Identity), Requirements.size(), ingredients, ProductData->Name);
    for (size_t i = ingredients; i < Requirements.size(); ++i)
        if (GeneratorRequirement* extra = Requirements[i].Get()) extra->gameObject()->SetActive(false);
    Requirements.resize(ingredients);
}

void Generator::SetRequirementProducts() {
    const auto& ingredients = ProductData->Ingredients;
    for (size_t i = 0; i < Requirements.size() && i < ingredients.size(); ++i)
        Requirements[i]->SetProduct(ingredients[i], this);
}

void Generator::UnbindViewModel() {
    UnlockableObject::UnbindViewModel();
    if (!_viewModel) return;
    _viewModel->MaxStack().ValueChanged.Unsubscribe(this, &Generator::OnMaxStackChanged);
    for (const auto& requirement : Requirements)
        if (GeneratorRequirement* tray = requirement.Get())
            tray->ProductAdded.Unsubscribe(this, &Generator::OnRequirementProductAdded);
}

void Generator::BuildVisuals() {
    UnlockableObject::BuildVisuals();
    SetColliderEnabled(IsUnlocked());
    if (IsUnlocked()) TryResumeGeneration();
    _currentGenerationSeconds = 0.0f;
    if (engine::GameObject* broken = brokenVisuals.Get()) broken->SetActive(false);
}

void Generator::OnUnlocked() {
    IUnlockRegistry::Current()->AddGenerator(this);
    TryResumeGeneration();
    SetColliderEnabled(true);
}

void Generator::OnMaxStackChanged(const int32_t&, const int32_t&) { TryResumeGeneration(); }

void Generator::OnRequirementProductAdded() { TryResumeGeneration(); }

bool Generator::AnyRequirementEmpty() const {
    return std::any_of(Requirements.begin(), Requirements.end(),
                       [](const engine::Handle<GeneratorRequirement>& tray) { return tray->IsEmpty(); });
}

// Callable at any time: it checks every condition itself and leaves the timer alone, so a delivery
// during production does not restart the unit in progress. A product without ingredients has no
// trays, so AnyRequirementEmpty is false and only a full output or a breakdown holds it back.
void Generator::TryResumeGeneration() {
    if (AnyRequirementEmpty()) return;
    if (StockIsFull() || _isBroken) return;
    _isGenerating = true;
    SetAnimatorGenerating(true);
}

void Generator::StopGeneration() {
    _isGenerating = false;
    SetAnimatorGenerating(false);
}

// Time is added last, so a unit appears on the first update that starts with the timer at or past
// the duration. With a duration of 1 s and frames of 0.4 s the updates see 0, 0.4, 0.8 and 1.2;
// the fourth makes the unit, and the 0.2 s left over is dropped rather than carried into the next
// one.
void Generator::Update() {
    if (!_isGenerating) return;
    const float duration = _viewModel->GenerationTimeInSeconds();
    SetGenerationPercentage(std::min(_currentGenerationSeconds / duration, 1.0f));
    if (_currentGenerationSeconds >= duration) {
        GenerateProduct();
        _currentGenerationSeconds = 0.0f;
        SetGenerationPercentage(0.0f);
        return;
    }
    _currentGenerationSeconds += engine::Time::DeltaTime();
}

// The tests are repeated here because the method is public and stock may have changed since
// production started. All of them, the slot lookup included, come before a unit leaves the pool or
// a tray, so an early return consumes nothing.
void Generator::GenerateProduct() {
    if (StockIsFull()) return;
    if (AnyRequirementEmpty()) return;
    // Units fill the slots in order: with three out, the next goes to slots[3].
    const int32_t index = CurrentStock();
    GeneratorSlotView* slot = index < static_cast<int32_t>(slots.size()) ? slots[index].Get() : nullptr;
    if (!slot) {
        engine::Log::Error(this, "Generator {0} has no output slot {1}", EnumToString(Identity), index);
        // Without this stop the same error would be logged after every production time.
        StopGeneration();
        return;
    }
    ProductView* unit = ProductViewPool::Pool().GetResource();
    unit->SetProductData(ProductData);
    unit->transform()->SetPosition(slot->transform()->Position());
    unit->transform()->SetRotation(slot->transform()->Rotation());
    unit->transform()->SetParent(slot->transform());
    // One unit comes off each tray; RemoveStock logs an error on an empty one, which the test
    // above rules out.
    for (const auto& tray : Requirements) tray->RemoveStock();
    _products.emplace_back(unit);
    // Checked after the new unit is counted and the trays are drawn from, so the machine stops at
    // once when this was the last unit it could make.
    if (StockIsFull()) StopGeneration();
    if (AnyRequirementEmpty()) StopGeneration();
    TryBreak();
}

void Generator::TryBreak() {
    if (!_isBreakable) return;
    const int32_t draw = BreakRandom().NextInclusive(0, 99);
    if (_viewModel->BreakChancePercentage() >= static_cast<float>(draw)) Break();
}

void Generator::Break() {
    engine::Log::Info(this, "Generator {0} broken", Name());
    // This flag keeps the machine stopped: deliveries, pickups and capacity changes still call
    // TryResumeGeneration, which refuses while it is set.
    _isBroken = true;
    StopGeneration();
    if (engine::GameObject* broken = brokenVisuals.Get()) broken->SetActive(true);
    if (MarketWarningController* warnings = MarketWarningController::Instance()) warnings->AddWarning(this);
}

void Generator::Repair() {
    if (engine::Animation* animation = repairAnimation.Get()) animation->Play();
    engine::Log::Info(this, "Generator {0} repaired", Name());
    // Must be cleared before the resume, which would otherwise refuse. The machine may still stay
    // idle after a repair if its output is full or a tray is empty.
    _isBroken = false;
    TryResumeGeneration();
    if (engine::GameObject* broken = brokenVisuals.Get()) broken->SetActive(false);
    if (MarketWarningController* warnings = MarketWarningController::Instance()) warnings->RemoveWarning(this);
}

ProductView* Generator::PickProduct() {
    if (_products.empty()) {
        engine::Log::Error(this, "Generator {0} has no product to take", EnumToString(Identity));
        return nullptr;
    }
    ProductView* top = _products.back().Get();
    // The unit has to leave the list before the resume, or a full generator would still look full
    // and stay stopped. Taking from the end also keeps the slots without gaps: after the third
    // unit goes, the next one is placed in slots[2] again.
    _products.pop_back();
    TryResumeGeneration();
    if (GameStateViewModel::FTUEInProgress()) HideArrowIndicator();
    return top;
}

void Generator::SetGenerationPercentage(float percentage) {
    for (const auto& tray : Requirements) tray->SetGenerationPercentage(percentage);
}

void Generator::SetAnimatorGenerating(bool generating) {
    if (engine::Animator* machine = animator.Get()) machine->SetBool(kIsGenerating, generating);
}

void Generator::SetColliderEnabled(bool enabled) {
    if (engine::Collider2D* collider = _collider.Get()) collider->SetEnabled(enabled);
}

}  // namespace game
