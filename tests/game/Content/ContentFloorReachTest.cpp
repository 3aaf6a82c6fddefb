// The mascot works at a shelf, a generator or a tray from every side it can walk up to, not only from the
// customers' side: in every market with everything bought, it is put beside each free side of each object (a
// side no wall or other object blocks), walks into it and must stock the shelf, take from the generator, repair
// it when it is broken, or feed the tray.
#include "FloorGeometry.h"
#include "ShippedContent.h"

#include "game/Generators/Generator.h"
#include "game/Generators/GeneratorRequirement.h"
#include "game/Player/PlayerController.h"
#include "game/Products/ProductView.h"
#include "game/Products/ProductViewPool.h"
#include "game/Shared/StackController.h"
#include "game/Shelves/Shelf.h"

#include "harness/Harness.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game::content {
namespace {

using engine::Vector2;

ProductView* UnitOf(const std::shared_ptr<const ProductData>& product) {
    ProductView* unit = ProductViewPool::Pool().GetResource();
    unit->SetProductData(product);
    return unit;
}

// What the mascot is asked to do at one object: the footprint it walks up to, how the test sets the work up and
// whether it was done.
struct Work {
    std::string what;
    Box footprint;
    std::function<void()> prepare;
    std::function<bool()> done;
};

struct Side {
    const char* name;
    Vector2 out;
};
constexpr Side kSides[] = {{"front", {0, -1}}, {"back", {0, 1}}, {"left", {-1, 0}}, {"right", {1, 0}}};

// A market with its register, shelves and generators bought, nobody else on the floor and the mascot penniless,
// so that no price marker takes part.
class BoughtMarket {
public:
    explicit BoughtMarket(const MarketConfigurationData& market) {
        ShippedContent::PlayNewGameIn(market.MarketType);
        SaveData& save = *SaveGameService::SaveData();
        save.JoystickFTUEDone = true;
        save.FTUEInProgress = false;
        save.Player->CurrentMoney = 0;
        MarketData& record = *save.Markets->At(market.MarketType);
        const auto buy = [](UnlockableObjectData& object) {
            object.IsUnlocked = true;
            object.IsUnlockable = false;
            object.UnlockMoneyLeft = 0;
        };
        buy(*record.CashRegisterData);
        for (auto& [identity, shelf] : *record.ShelvesData) buy(*shelf);
        for (auto& [identity, generator] : *record.GeneratorsData) buy(*generator);
        _h.LoadScene(market.Scene);
        _h.Step(2);
        for (const char* name : {"Pet", "CustomerSpawn"}) _h.Find(name)->SetActive(false);
        _player = PlayerController::Instance();
        for (auto* circle : _player->gameObject()->GetComponents<engine::CircleCollider2D>())
            if (!circle->isTrigger) _body = circle->WorldShapes().at(0);
        _bodyOffset = _body.Center - At(_player->transform());
        _outline = _h.Engine().FindObjectOfType<engine::NavMeshSurface>()->WorldOutline();
        for (auto* collider : _h.Engine().FindObjectsOfType<engine::Collider2D>())
            if (!collider->isTrigger && collider->Enabled() && collider->gameObject() != _player->gameObject())
                _solids.push_back(collider);
    }

    harness::Harness& H() { return _h; }
    PlayerController& Player() { return *_player; }

    // Puts the mascot beside each free side of the footprint (at its middle and near both ends), lets it walk into
    // the object and expects the work done within a second. Every object has a free side.
    void TryFromEverySide(const Work& work) {
        int tried = 0;
        const Vector2 centre = work.footprint.Centre(), size = work.footprint.Size();
        for (const Side& side : kSides) {
            const Vector2 along{std::abs(side.out.y), std::abs(side.out.x)};
            const float depth = std::abs(side.out.x) * size.x / 2 + std::abs(side.out.y) * size.y / 2;
            const float width = along.x * size.x / 2 + along.y * size.y / 2;
            for (float t : {-0.9f, 0.0f, 0.9f}) {
                const Vector2 beside = centre + side.out * (depth + _body.Radius + 0.05f) + along * (t * width);
                if (!Free(beside)) continue;
                ++tried;
                SCOPED_TRACE(work.what + " from its " + side.name);
                ClearMascot();
                work.prepare();
                const Vector2 feet = beside - _bodyOffset;
                _player->transform()->SetPosition({feet.x, feet.y, 0});
                engine::Input::SetAxis("Horizontal", -side.out.x);
                engine::Input::SetAxis("Vertical", -side.out.y);
                bool done = false;
                for (int frame = 0; frame < 60 && !done; ++frame) {
                    _h.Step();
                    done = work.done();
                }
                engine::Input::SetAxis("Horizontal", 0);
                engine::Input::SetAxis("Vertical", 0);
                const Vector2 at = At(_player->transform());
                EXPECT_TRUE(done) << "standing at (" << at.x << ", " << at.y << ")";
            }
        }
        EXPECT_GT(tried, 0) << work.what << ": no side of it can be walked up to";
    }

private:
    static Vector2 At(const engine::Transform* t) { return {t->Position().x, t->Position().y}; }

    // Room for the mascot's body on the floor, clear of walls and bought objects.
    bool Free(Vector2 bodyCentre) const {
        if (!InsideOutline(_outline, bodyCentre)) return false;
        for (const auto* solid : _solids)
            if (DistanceTo(*solid, bodyCentre) < _body.Radius) return false;
        return true;
    }
    // Empty-handed and off the floor until every cooldown of the last try has run out.
    void ClearMascot() {
        _player->stackController->Clear();
        _player->transform()->SetPosition({-100, -100, 0});
        _h.StepSeconds(1.05);
    }

    harness::Harness _h;
    PlayerController* _player = nullptr;
    engine::ConvexShape2D _body;
    Vector2 _bodyOffset;  // from the mascot's feet to its body's centre
    std::vector<Vector2> _outline;
    std::vector<engine::Collider2D*> _solids;
};

Box FootprintOf(const UnlockableObject& object) {
    return BoundsOf(*object.visuals->gameObject()->GetComponent<engine::BoxCollider2D>());
}

class FloorReach : public ShippedContent {};

TEST_F(FloorReach, TheMascotWorksAtEveryShelfGeneratorAndTrayFromEachFreeSide) {
    for (const auto* market : Markets()) {
        SCOPED_TRACE(market->Name);
        BoughtMarket floor(*market);
        StackController& stack = *floor.Player().stackController;

        for (Shelf* shelf : floor.H().Engine().FindObjectsOfType<Shelf>()) {
            const auto carry = [&stack, shelf] {
                while (!shelf->IsEmpty()) ProductViewPool::Pool().Store(shelf->SubstractProduct());
                stack.AddProduct(UnitOf(shelf->ProductData));
            };
            floor.TryFromEverySide({shelf->Name() + " stocked", FootprintOf(*shelf), carry,
                                    [shelf] { return !shelf->IsEmpty(); }});
        }

        for (Generator* generator : floor.H().Engine().FindObjectsOfType<Generator>()) {
            const auto make = [generator] {
                if (generator->IsBroken()) generator->Repair();
                for (const auto& tray : generator->Requirements)
                    if (tray->IsEmpty()) tray->AddProduct(UnitOf(tray->ProductData()));
                generator->GenerateProduct();
            };
            floor.TryFromEverySide({generator->Name() + " taken from", FootprintOf(*generator), make,
                                    [&stack] { return !stack.IsEmpty(); }});
            floor.TryFromEverySide({generator->Name() + " repaired", FootprintOf(*generator),
                                    [generator] {
                                        if (!generator->IsBroken()) generator->Break();
                                    },
                                    [generator] { return !generator->IsBroken(); }});

            for (const auto& handle : generator->Requirements) {
                GeneratorRequirement* tray = handle.Get();
                const auto carry = [&stack, tray] {
                    while (!tray->IsEmpty()) tray->RemoveStock();
                    stack.AddProduct(UnitOf(tray->ProductData()));
                };
                // A tray has no body: the mascot walks onto it.
                floor.TryFromEverySide({generator->Name() + "/" + tray->gameObject()->Name() + " fed",
                                        BoundsOf(*tray->GetComponent<engine::BoxCollider2D>()), carry,
                                        [tray] { return !tray->IsEmpty(); }});
            }
        }
    }
}

}  // namespace
}  // namespace game::content
