/*
 * Keeps the scene's registry of unlocked generators, shelves and products and answers queries over
 * it. Start fills the lists from the scene; AddGenerator and AddShelf extend them for unlocks
 * during play. The first unlocked generator, found either way, switches customer spawning on. The
 * queries skip handles whose object is gone, and a product can be sold once it is in the unlocked
 * list and an unlocked shelf holds it. Products are compared by pointer, so generators, trays and
 * shelves of one product must share the same object.
 */
#include "game/GameManager/GameManager.h"

#include "game/CashRegister/CashRegisterController.h"
#include "game/Utils/Extensions.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/platform/Application.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace game {

ENGINE_REGISTER_COMPONENT(GameManager);

// Generators and shelves unlocked during play join the scene's registry; looked up from the start of the program on.
[[maybe_unused]] static const bool kAnswersTheUnlocks =
    (IUnlockRegistry::SetLookup([]() -> IUnlockRegistry* { return GameManager::Instance(); }), true);

namespace {
constexpr int kTargetFrameRate = 60;
}

void GameManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("CashRegisterController", CashRegisterController);
    v.Field("Bins", Bins);
    v.Field("ExitPoint", ExitPoint);
}

GameManager::AssistantsLookup& GameManager::FindAssistants() {
    // A local static is set up on the first call, so a lookup can be registered from another
    // file's static initializer, whatever order those run in.
    static AssistantsLookup lookup = nullptr;
    return lookup;
}

void GameManager::SetAssistantsLookup(AssistantsLookup lookup) { FindAssistants() = lookup; }

void GameManager::Awake() {
    if (!RegisterInstance(this)) Destroy(gameObject());
    _customerSpawner = engine::Engine::Current().FindObjectOfType<ICustomerSpawning>();
}

void GameManager::Start() {
    const engine::Engine& engine = engine::Engine::Current();
    // The lists are cleared and rebuilt, so an unlock registered before this point is dropped and
    // counts only if the scan finds the object unlocked.
    _generators.clear();
    for (Generator* generator : engine.FindObjectsOfType<Generator>()) _generators.emplace_back(generator);
    const AssistantsLookup findAssistants = FindAssistants();
    _assistants = findAssistants ? findAssistants() : std::vector<engine::Handle<Assistant>>{};
    // Servants and chefs throw what they cannot deliver into the closest bin.
    if (!_assistants.empty() && std::none_of(Bins.begin(), Bins.end(), [](const auto& bin) { return bool(bin); }))
        engine::Log::Error(this, "The scene has assistants but no bin to throw products into");

    _unlockedShelves.clear();
    for (Shelf* shelf : engine.FindObjectsOfType<Shelf>())
        if (shelf->IsUnlocked()) _unlockedShelves.emplace_back(shelf);
    _unlockedGenerator.clear();
    _unlockedProducts.clear();
    for (Generator* generator : engine.FindObjectsOfType<Generator>()) {
        if (!generator->IsUnlocked()) continue;
        _unlockedGenerator.emplace_back(generator);
        AddUnlockedProduct(generator->ProductData);
    }

    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    engine::Application::SetLogEnabled(engine::Application::IsDebugBuild());
    // With no unlocked generator yet, spawning waits for the first AddGenerator call.
    if (!_unlockedGenerator.empty()) EnableCustomerSpawning();
}

// A scene without a spawner (a test floor) simply has no customers.
void GameManager::EnableCustomerSpawning() {
    if (ICustomerSpawning* spawner = _customerSpawner.Get()) spawner->Enable();
}

void GameManager::AddUnlockedProduct(const std::shared_ptr<const ProductData>& product) {
    // Several generators can make one product; it must be listed once, or ShoppableProducts would
    // return it twice.
    if (std::find(_unlockedProducts.begin(), _unlockedProducts.end(), product) == _unlockedProducts.end())
        _unlockedProducts.push_back(product);
}

void GameManager::AddGenerator(Generator* generator) {
    _unlockedGenerator.emplace_back(generator);
    AddUnlockedProduct(generator->ProductData);
    // Only the step from none to one enables spawning: a size of 1 after the insert calls it,
    // while 2 or more means it was called before.
    if (_unlockedGenerator.size() == 1) EnableCustomerSpawning();
}

void GameManager::AddShelf(Shelf* shelf) { _unlockedShelves.emplace_back(shelf); }

bool GameManager::CanSellAnything() const {
    return std::any_of(_unlockedProducts.begin(), _unlockedProducts.end(),
                       [this](const auto& product) { return GetShelfForProduct(product.get()) != nullptr; });
}

std::vector<std::shared_ptr<const ProductData>> GameManager::ShoppableProducts() const {
    // An unlocked product without an unlocked shelf is left out, so the result can be empty
    // although generators are unlocked.
    std::vector<std::shared_ptr<const ProductData>> products;
    for (const auto& product : _unlockedProducts)
        if (GetShelfForProduct(product.get())) products.push_back(product);
    return products;
}

Shelf* GameManager::GetShelfForProduct(const ProductData* product) const {
    // With several shelves for one product the one listed first wins; null tells the callers above
    // that the product has no shelf.
    for (const auto& shelf : _unlockedShelves)
        if (shelf && shelf->ProductData.get() == product) return shelf.Get();
    return nullptr;
}

std::vector<GeneratorRequirement*> GameManager::GetUnlockedRequirements() const {
    std::vector<GeneratorRequirement*> trays;
    for (const auto& generator : _unlockedGenerator) {
        // A handle whose generator is gone is passed over, and so is an unset tray, so the result
        // holds no null pointers.
        if (!generator) continue;
        for (const auto& tray : generator->Requirements)
            if (tray) trays.push_back(tray.Get());
    }
    return trays;
}

GeneratorRequirement* GameManager::GetEmptiestRequirement(
    const std::vector<GeneratorRequirement*>& possibleTargetRequirements) const {
    GeneratorRequirement* emptiest = nullptr;
    // The strict comparison keeps the first of equals: for 0.5, 0.2 and 0.2 the second tray is
    // returned. An empty list gives null.
    for (GeneratorRequirement* tray : possibleTargetRequirements)
        if (!emptiest || tray->Completeness() < emptiest->Completeness()) emptiest = tray;
    if (!emptiest) engine::Log::Info(this, "No fillable requirements");
    return emptiest;
}

std::vector<Generator*> GameManager::GetGeneratorsWithStockOrGenerating(const ProductData* productData) const {
    // Asks the registered manager, not this one, and gives an empty list when none is registered.
    const GameManager* registry = Instance();
    if (!registry) return {};
    std::vector<Generator*> generators = registry->GetUnlockedGeneratorsForProduct(productData);
    // A generator stays with stock 3, or with stock 0 while generating; it goes with stock 0 and
    // idle.
    std::erase_if(generators, [](const Generator* g) { return g->CurrentStock() <= 0 && !g->IsGenerating(); });
    return generators;
}

std::vector<Generator*> GameManager::GetUnlockedGeneratorsForProduct(const ProductData* product) const {
    return GetUnlockedGenerators([product](const Generator& g) { return g.ProductData.get() == product; });
}

std::vector<Generator*> GameManager::GetUnlockedGenerators(const std::function<bool(const Generator&)>& predicate) const {
    std::vector<Generator*> generators;
    for (const auto& generator : _unlockedGenerator)
        if (generator && predicate(*generator)) generators.push_back(generator.Get());
    return generators;
}

GeneratorRequirement* GameManager::GetRandomUnlockedRequirementForProduct(const ProductData* product) const {
    std::vector<GeneratorRequirement*> trays = GetUnlockedRequirements();
    // The draw is over trays, not generators, so a generator with two trays for the product is in
    // the list twice.
    std::erase_if(trays, [product](const GeneratorRequirement* tray) { return tray->ProductData().get() != product; });
    return Extensions::GetRandomElement(trays);
}

Generator* GameManager::GetRandomUnlockedGeneratorForProduct(const ProductData* product) const {
    return Extensions::GetRandomElement(GetUnlockedGeneratorsForProduct(product));
}

std::vector<Generator*> GameManager::GetUnlockedGeneratorsForProducts(const std::vector<const ProductData*>& products) const {
    return GetUnlockedGenerators([&products](const Generator& g) {
        return std::find(products.begin(), products.end(), g.ProductData.get()) != products.end();
    });
}

std::vector<Generator*> GameManager::GetGeneratorsForRequirements(
    const std::vector<GeneratorRequirement*>& possibleTargetRequirements) const {
    return GetUnlockedGenerators([&possibleTargetRequirements](const Generator& g) {
        // Each generator is tested once against the trays, so one whose product three trays need
        // still appears once.
        return std::any_of(possibleTargetRequirements.begin(), possibleTargetRequirements.end(),
                           [&g](const GeneratorRequirement* tray) { return tray->ProductData() == g.ProductData; });
    });
}

}  // namespace game
