#pragma once
// The registry of one market scene: its fixed references (the register, the bins, the exit point), the scene's
// generators, and the unlocked shelves, unlocked generators and the products those make, with the questions
// customers, the mascot, servants and chefs ask about them. Lists built when the scene starts follow the scene's
// order; objects unlocked later are appended in the order of their unlocking, and every first match follows it.
// The registry only grows. The scene's first instance serves; a second one destroys its own object. It starts the
// scene's customer spawning once a generator is unlocked.
#include "game/Bin/BinView.h"
#include "game/Generators/Generator.h"
#include "game/Generators/GeneratorRequirement.h"
#include "game/Interfaces/ICustomerSpawning.h"
#include "game/Interfaces/IUnlockRegistry.h"
#include "game/Products/ProductData.h"
#include "game/Shelves/Shelf.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class Assistant;
class CashRegisterController;

class GameManager final : public engine::Component,
                          public IUnlockRegistry,
                          public engine::Singleton<GameManager, engine::SingletonPolicy::FirstLiveWins> {
public:
    engine::Handle<game::CashRegisterController> CashRegisterController;
    std::vector<engine::Handle<BinView>> Bins;
    engine::Handle<engine::Transform> ExitPoint;

    // The scene's walking assistants (servants and chefs), active ones in the scene's order. The assistants stand
    // above the registry, so they register this lookup when the program starts; without one the scene has none.
    using AssistantsLookup = std::vector<engine::Handle<Assistant>> (*)();
    static void SetAssistantsLookup(AssistantsLookup lookup);

    void VisitFields(engine::FieldVisitor& v) override;

    // Every generator of the scene, locked or not, as found when the scene started.
    const std::vector<engine::Handle<Generator>>& Generators() const { return _generators; }
    // Every walking assistant of the scene (servants and chefs), locked or not, as found when the scene started.
    const std::vector<engine::Handle<Assistant>>& Assistants() const { return _assistants; }
    const std::vector<std::shared_ptr<const ProductData>>& UnlockedProducts() const { return _unlockedProducts; }
    const std::vector<engine::Handle<Shelf>>& UnlockedShelves() const { return _unlockedShelves; }
    const std::vector<engine::Handle<Generator>>& UnlockedGenerators() const { return _unlockedGenerator; }
    // The products the market can sell now: the unlocked products that an unlocked shelf sells, in the order of
    // UnlockedProducts. A product whose shelf is still to be bought, or an ingredient made only for other
    // machines, cannot be bought by anyone yet.
    std::vector<std::shared_ptr<const ProductData>> ShoppableProducts() const;
    // Whether ShoppableProducts has any, without making the list (asked every frame while a spawn waits).
    bool CanSellAnything() const;

    // Generators and shelves unlocked during play (no test for a duplicate).
    void AddGenerator(Generator* generator) override;
    void AddShelf(Shelf* shelf) override;

    // The first unlocked shelf of the product, or null.
    Shelf* GetShelfForProduct(const ProductData* product) const;
    // The trays of the unlocked generators, generator by generator.
    std::vector<GeneratorRequirement*> GetUnlockedRequirements() const;
    // The least filled of the given trays (the first of equally filled ones); null, logged, for none.
    GeneratorRequirement* GetEmptiestRequirement(const std::vector<GeneratorRequirement*>& possibleTargetRequirements) const;
    // The unlocked generators of the product that have units waiting or are producing.
    std::vector<Generator*> GetGeneratorsWithStockOrGenerating(const ProductData* productData) const;
    std::vector<Generator*> GetUnlockedGeneratorsForProduct(const ProductData* product) const;
    std::vector<Generator*> GetUnlockedGenerators(const std::function<bool(const Generator&)>& predicate) const;
    GeneratorRequirement* GetRandomUnlockedRequirementForProduct(const ProductData* product) const;
    Generator* GetRandomUnlockedGeneratorForProduct(const ProductData* product) const;
    std::vector<Generator*> GetUnlockedGeneratorsForProducts(const std::vector<const ProductData*>& products) const;
    std::vector<Generator*> GetGeneratorsForRequirements(
        const std::vector<GeneratorRequirement*>& possibleTargetRequirements) const;

protected:
    void Awake() override;
    void Start() override;

private:
    static AssistantsLookup& FindAssistants();
    void AddUnlockedProduct(const std::shared_ptr<const ProductData>& product);
    void EnableCustomerSpawning();

    std::vector<engine::Handle<Generator>> _generators;
    std::vector<engine::Handle<Assistant>> _assistants;
    std::vector<std::shared_ptr<const ProductData>> _unlockedProducts;
    std::vector<engine::Handle<Shelf>> _unlockedShelves;
    std::vector<engine::Handle<Generator>> _unlockedGenerator;
    engine::Handle<ICustomerSpawning> _customerSpawner;
};

}  // namespace game
