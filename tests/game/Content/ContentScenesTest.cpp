// The six market scenes and the prefabs they share, built with the real scene builder over assets/: each scene
// has a place for every object its configuration sells, laid out so the floor's work can be done there.
//
// Placement objects are named after what goes there ("Shelf_SHELF_1", "Generator_GENERATOR_A_1", "Cashier",
// "Servant_SERVANT_1", "Chef_CHEF_1", "NextMarket"). A shelf and a generator name their product in their own
// component; a servant's or chef's "Products" child lists by asset name the products it handles.
#include "ShippedContent.h"

#include "game/Assistants/Servant.h"
#include "game/Generators/Generator.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/GameState/MarketStateUnlockableObjectViewModel.h"
#include "game/Products/ProductData.h"
#include "game/Shared/UnlockableObject.h"
#include "game/Shelves/Shelf.h"

#include "harness/Harness.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace game::content {
namespace {

using ProductPtr = std::shared_ptr<const ProductData>;

// Maps an identity to the name of its placement in the scene: the three single objects have fixed
// names, the rest put their kind before the enum's own name, so SHELF_1 becomes "Shelf_SHELF_1".
// Whatever matches no earlier branch is named as a chef, so a new kind of identity needs a branch
// of its own above the last line.
std::string PlaceName(MarketIdentity identity) {
    std::string name = EnumToString(identity);
    if (identity == MarketIdentity::CASHREGISTER) return "CashRegister";
    if (identity == MarketIdentity::CASHIER) return "Cashier";
    if (identity == MarketIdentity::NEXT_MARKET) return "NextMarket";
    if (name.rfind("GENERATOR_", 0) == 0) return "Generator_" + name;
    if (name.rfind("SHELF_", 0) == 0) return "Shelf_" + name;
    if (name.rfind("SERVANT_", 0) == 0) return "Servant_" + name;
    return "Chef_" + name;
}

// Must accept every name that PlaceName can return. A kind known to only one of the two would make
// the comparison of expected and found places fail, or leave its placements out of the checks that
// filter by name.
bool IsPlaceName(const std::string& name) {
    for (const char* prefix : {"Generator_", "Shelf_", "Servant_", "Chef_"})
        if (name.rfind(prefix, 0) == 0) return true;
    return name == "CashRegister" || name == "Cashier" || name == "NextMarket";
}

// Direct children only. A null object gives an empty list, so a missing parent shows up in the
// callers as a count of zero and not as a crash.
std::vector<engine::GameObject*> Children(engine::GameObject* go) {
    std::vector<engine::GameObject*> children;
    if (go)
        for (auto* child : go->transform()->Children()) children.push_back(child->gameObject());
    return children;
}

// Follows a path of names one level at a time and returns null as soon as a level is missing, or
// when the starting object is null. Calls can therefore be nested, with one check on the final
// result.
engine::GameObject* Child(engine::GameObject* go, const std::string& path) {
    engine::Transform* t = go ? go->transform() : nullptr;
    for (size_t start = 0; t && start <= path.size();) {
        // For "Visuals/Trays" the first slash is at 7: the first pass looks up "Visuals" and moves
        // the start to 8, the second finds no more slash, looks up "Trays" and leaves the loop.
        size_t slash = path.find('/', start);
        t = t->Find(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return t ? t->gameObject() : nullptr;
}

// Null stands for a missing object, a missing renderer and a renderer without a sprite alike.
std::shared_ptr<const engine::Sprite> SpriteOf(engine::GameObject* go) {
    auto* renderer = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
    return renderer ? renderer->sprite : nullptr;
}

::testing::AssertionResult Shows(engine::GameObject* go, const std::string& sprite) {
    auto shown = SpriteOf(go);
    // Sprites are compared by address, which relies on loading a name again giving the same
    // object. The first condition keeps an object that shows nothing from matching a sprite that
    // failed to load as null.
    if (shown && shown == engine::Sprite::Load(sprite)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (go ? go->Name() : "(missing object)") << " shows "
                                         << (shown ? "'" + shown->AssetName() + "'" : "nothing") << ", not '"
                                         << sprite << "'";
}

// What a shelf sells, a generator makes, a servant stocks or a chef brings; the products named under another
// placement's "Products" child.
std::vector<ProductPtr> Products(engine::GameObject* place) {
    // The component decides before the child is looked at, so a shelf or generator gives exactly
    // one entry. Placements with none of these components, such as chefs, are read from the names
    // under "Products".
    if (auto* shelf = place->GetComponent<Shelf>()) return {shelf->ProductData};
    if (auto* generator = place->GetComponent<Generator>()) return {generator->ProductData};
    if (auto* servant = place->GetComponent<Servant>()) return servant->Products;
    std::vector<ProductPtr> products;
    for (auto* marker : Children(Child(place, "Products"))) {
        auto product = engine::Resources::Load<ProductData>(marker->Name());
        // An unknown name fails the test but is left out of the result, so callers can use the
        // entries from this loop without a null check.
        EXPECT_TRUE(product) << place->Name() << " names no product '" << marker->Name() << "'";
        if (product) products.push_back(product);
    }
    return products;
}

// Compares addresses, not names or contents: both sides must hold the same loaded asset for a
// product to be found.
bool Contains(const std::vector<ProductPtr>& products, const ProductPtr& product) {
    return std::find(products.begin(), products.end(), product) != products.end();
}

// One market's scene, loaded in a harness of its own.
class LoadedMarket {
public:
    // The new game is set up before the scene loads, so that the scene's objects start in a save
    // that belongs to their market. Two frames then run before a test looks at them.
    explicit LoadedMarket(const MarketConfigurationData& market) : Market(market) {
        ShippedContent::PlayNewGameIn(market.MarketType);
        _harness.LoadScene(market.Scene);
        _harness.Step(2);
    }
    engine::GameObject* Place(MarketIdentity identity) const { return _harness.Find(PlaceName(identity)); }
    engine::GameObject* Find(const std::string& name) const { return _harness.Find(name); }
    void Step(int frames) { _harness.Step(frames); }
    template <class T>
    std::vector<T*> Objects() { return _harness.Engine().template FindObjectsOfType<T>(true); }
    // Placements stand at the top level of a scene, so the tests that go through all of them start
    // from the objects without a parent.
    std::vector<engine::GameObject*> Roots() {
        std::vector<engine::GameObject*> roots;
        for (auto* go : _harness.Engine().AllObjects(true))
            if (!go->Parent()) roots.push_back(go);
        return roots;
    }

    // A reference, not a copy: the configuration must outlive this object.
    const MarketConfigurationData& Market;

private:
    harness::Harness _harness;
};

class MarketScenes : public ShippedContent {};

TEST_F(MarketScenes, EveryMarketsSceneExistsAndBuildsWithNoError) {
    for (const auto* market : Markets()) {
        SCOPED_TRACE(market->Name);
        ASSERT_TRUE(engine::Resources::Exists("scenes/" + market->Scene + ".json"));
        // The scene is loaded by hand here, and not through LoadedMarket, so that an exception
        // from the builder is caught by the check and the harness's log can be read.
        harness::Harness h;
        PlayNewGameIn(market->MarketType);
        ASSERT_NO_THROW(h.LoadScene(market->Scene));
        h.Step(2);
        // Comparing with an empty list, instead of asking whether the log is empty, prints the
        // offending lines when it fails.
        EXPECT_EQ(h.Log().Lines(engine::LogLevel::Error), std::vector<std::string>{});
        EXPECT_EQ(h.Log().Lines(engine::LogLevel::Warning), std::vector<std::string>{});
        ASSERT_TRUE(engine::Camera::Main()) << "nothing is drawn without a camera";
    }
}

TEST_F(MarketScenes, EveryPrefabBuildsOnItsOwn) {
    auto names = engine::Resources::Names("prefabs");
    ASSERT_FALSE(names.empty());
    harness::Harness h;
    // Prefabs look up their identity in the current market, so some market has to be in play even
    // though no scene is loaded.
    PlayNewGameIn(MarketType::FruitOasis);
    for (const auto& name : names) {
        // The smallest scene there can be for the purpose: one object that names the prefab and
        // overrides nothing.
        engine::Json placing = {{"objects", {{{"id", 1}, {"prefab", name}}}}};
        std::vector<engine::GameObject*> roots;
        EXPECT_NO_THROW(roots = engine::SceneBuilder::Build(placing, "placing " + name)) << name;
        EXPECT_EQ(roots.size(), 1u) << name;
    }
    // The log is read only after a frame with all the prefabs in place, so errors from their first
    // update count as well as those from building.
    h.Step(1);
    // A shelf or generator placed on its own stands for no object of the market until a scene names one.
    std::vector<std::string> errors = h.Log().Lines(engine::LogLevel::Error);
    // Only this exact message is forgiven, however often it was logged. The same message for
    // another identity still fails.
    std::erase(errors, "Unlockable object with identity CASHREGISTER not found in the current market");
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(MarketScenes, EveryConfiguredObjectHasItsPlaceAndNothingElseHasOne) {
    for (const auto* market : Markets()) {
        SCOPED_TRACE(market->Name);
        LoadedMarket loaded(*market);
        // A multiset keeps duplicates, so a shelf placed twice is reported, where a plain set
        // would hide it. The register is added by hand because every market has one; the rest
        // comes from the configuration.
        std::multiset<std::string> expected{PlaceName(MarketIdentity::CASHREGISTER)};
        for (const auto& [identity, shelf] : market->ShelvesConfigurations) expected.insert(PlaceName(identity));
        for (const auto& [identity, generator] : market->GeneratorsConfigurations) expected.insert(PlaceName(identity));
        for (const auto& [identity, assistant] : market->AssistantsConfigurations) expected.insert(PlaceName(identity));
        if (market->NextMarket) expected.insert(PlaceName(MarketIdentity::NEXT_MARKET));
        std::multiset<std::string> places;
        int bins = 0, exits = 0, spawns = 0, starts = 0;
        for (auto* root : loaded.Roots()) {
            if (IsPlaceName(root->Name())) places.insert(root->Name());
            // Comparisons add 0 or 1 to the counters. Bins may be several, while the exit, the
            // spawn and the start must each be there exactly once.
            bins += root->Name().rfind("Bin_", 0) == 0;
            spawns += root->Name() == "CustomerSpawn";
            starts += root->Name() == "PlayerStart";
            if (root->Name() == "ExitPoint") {
                ++exits;
                EXPECT_EQ(root->Tag(), "ExitPoint");
            }
        }
        EXPECT_EQ(places, expected);
        EXPECT_GE(bins, 1);
        EXPECT_EQ(exits, 1);
        EXPECT_EQ(spawns, 1);
        EXPECT_EQ(starts, 1);
    }
}

// Compares each market's placements with the recipes in a fixed order: generators first, to learn
// what is made and which ingredients are needed, then shelves against what is made, then
// assistants against what is sold or fed.
TEST_F(MarketScenes, GeneratorsShelvesAndAssistantsFollowTheRecipes) {
    // Collected over all markets, because a product needs a generator in only one of them.
    std::set<std::string> madeSomewhere;
    for (const auto* market : Markets()) {
        SCOPED_TRACE(market->Name);
        LoadedMarket loaded(*market);
        std::vector<ProductPtr> made, sold, ingredients, fed;
        for (const auto& [identity, generator] : market->GeneratorsConfigurations) {
            SCOPED_TRACE(EnumToString(identity));
            auto* place = loaded.Place(identity);
            ASSERT_TRUE(place);
            auto products = Products(place);
            ASSERT_EQ(products.size(), 1u) << "a generator makes one product";
            const auto& product = products[0];
            made.push_back(product);
            madeSomewhere.insert(product->AssetName());
            EXPECT_TRUE(Shows(Child(place, "Visuals/Sign"), product->Icon));
            // One tray per ingredient, in the order of the ingredients, each showing what it takes.
            auto trays = Children(Child(place, "Visuals/Trays"));
            // The counts must agree before the loop, which uses one index for both the trays and
            // the ingredients.
            ASSERT_EQ(trays.size(), product->Ingredients.size());
            for (size_t i = 0; i < trays.size(); ++i) {
                // Names count from 1: the tray at index 0 is "Tray_1" and takes the first
                // ingredient.
                EXPECT_EQ(trays[i]->Name(), "Tray_" + std::to_string(i + 1));
                EXPECT_TRUE(Shows(Child(trays[i], "Icon"), product->Ingredients[i]->Icon));
                ingredients.push_back(product->Ingredients[i]);
            }
        }
        for (const auto& [identity, shelf] : market->ShelvesConfigurations) {
            SCOPED_TRACE(EnumToString(identity));
            auto* place = loaded.Place(identity);
            ASSERT_TRUE(place);
            auto products = Products(place);
            ASSERT_EQ(products.size(), 1u) << "a shelf sells one product";
            EXPECT_TRUE(Contains(made, products[0])) << products[0]->Name << " is made by no generator here";
            EXPECT_FALSE(Contains(sold, products[0])) << "customers only ever shop at the first shelf of a product";
            EXPECT_TRUE(Shows(Child(place, "Visuals/Icon"), products[0]->Icon));
            // Added only after the checks above, so a shelf is compared with the earlier shelves
            // and never with itself.
            sold.push_back(products[0]);
        }
        // Has to wait until every generator is read: one that needs an ingredient may be listed
        // before the one that makes it.
        for (const auto& ingredient : ingredients)
            EXPECT_TRUE(Contains(made, ingredient)) << ingredient->Name << " is needed here but made by no generator";
        for (const auto& product : made)
            EXPECT_TRUE(Contains(sold, product) || Contains(ingredients, product))
                << product->Name << " is made here but neither sold nor used";

        for (const auto& [identity, assistant] : market->AssistantsConfigurations) {
            // The cashier handles no products, so the demand for a product list below does not
            // apply.
            if (identity == MarketIdentity::CASHIER) continue;
            SCOPED_TRACE(EnumToString(identity));
            auto* place = loaded.Place(identity);
            ASSERT_TRUE(place);
            // Relies on the order of the enum: every identity from CHEF_1 upwards counts as a
            // chef, so servants must stay below it.
            bool chef = identity >= MarketIdentity::CHEF_1;
            auto products = Products(place);
            EXPECT_FALSE(products.empty());
            for (const auto& product : products) {
                if (chef) {
                    EXPECT_TRUE(Contains(ingredients, product)) << product->Name << " feeds no tray here";
                    fed.push_back(product);
                } else {
                    EXPECT_TRUE(Contains(sold, product)) << product->Name << " is on no shelf here";
                }
            }
        }
        // The reverse of the check on each chef: together they make the chefs' products and the
        // trays' ingredients the same set.
        for (const auto& ingredient : ingredients)
            EXPECT_TRUE(Contains(fed, ingredient)) << "no chef brings " << ingredient->Name;
    }
    for (const auto& name : engine::Resources::Names("products"))
        EXPECT_TRUE(madeSomewhere.count(name)) << "no market makes " << name;
}

TEST_F(MarketScenes, SlotsHoldTheLargestStackOfEveryTier) {
    for (const auto* market : Markets()) {
        SCOPED_TRACE(market->Name);
        LoadedMarket loaded(*market);
        for (const auto& [identity, generator] : market->GeneratorsConfigurations) {
            SCOPED_TRACE(EnumToString(identity));
            const auto& stackTiers = generator.UpgradeConfiguration.StackTiers;
            // A tier is added to the base stack and is not a total, so only the largest tier
            // matters: a base of 4 with tiers 2, 4 and 6 needs 10 slots. Without tiers, or with an
            // empty list, the base alone counts.
            int32_t largest = generator.BaseMaxStack +
                              (stackTiers && !stackTiers->empty() ? *std::max_element(stackTiers->begin(), stackTiers->end()) : 0);
            auto* place = loaded.Place(identity);
            ASSERT_TRUE(place);
            // A missing slots object counts as zero slots and fails here. More slots than the
            // largest stack are allowed.
            EXPECT_GE(Children(Child(place, "Visuals/OutputSlots")).size(), static_cast<size_t>(largest));
            // A tray holds as many products as the output.
            for (auto* tray : Children(Child(place, "Visuals/Trays")))
                EXPECT_GE(Children(Child(tray, "Slots")).size(), static_cast<size_t>(largest)) << tray->Name();
        }
        for (const auto& [identity, shelf] : market->ShelvesConfigurations) {
            auto* place = loaded.Place(identity);
            ASSERT_TRUE(place);
            EXPECT_GE(Children(Child(place, "Visuals/Slots")).size(), 4u) << "the shelf's default stock";
            EXPECT_GE(Children(Child(place, "CustomerSpots")).size(), 1u);
            EXPECT_TRUE(Child(place, "ServantSpot"));
        }
        auto* cashRegister = loaded.Place(MarketIdentity::CASHREGISTER);
        ASSERT_TRUE(cashRegister);
        EXPECT_GE(Children(Child(cashRegister, "QueueSpots")).size(), 3u);
        EXPECT_TRUE(Child(cashRegister, "Visuals/DropPoint"));
        EXPECT_TRUE(Child(cashRegister, "Visuals/MoneyPile"));
    }
}

TEST_F(MarketScenes, EveryUnlockableObjectHasAPriceMarkerAndHidesItsLookUnderVisuals) {
    for (const auto* market : Markets()) {
        SCOPED_TRACE(market->Name);
        LoadedMarket loaded(*market);
        for (auto* root : loaded.Roots()) {
            if (!IsPlaceName(root->Name())) continue;
            SCOPED_TRACE(root->Name());
            // Fails both when the marker is missing and when it is there but has no sprite.
            EXPECT_TRUE(SpriteOf(Child(root, "PriceMarker")));
            EXPECT_TRUE(Child(root, "Visuals"));
            // Trays of a locked generator must be out of reach: they live inside its visuals.
            EXPECT_FALSE(Child(root, "Trays"));
            // Tutorial arrows start hidden, but for the pad of a new game's first purchase (the register).
            const auto* unlockable = root->GetComponent<UnlockableObject>();
            // Every condition must hold: a tutorial in progress, an object that is for sale and
            // not yet bought, and a configuration that asks for the arrow. The view model is
            // tested before its configuration is read, since a placement may have no such
            // component or no model.
            const bool tutorialsPurchase = unlockable && unlockable->ViewModel() &&
                                           GameStateViewModel::FTUEInProgress() && unlockable->IsUnlockable() &&
                                           !unlockable->IsUnlocked() &&
                                           unlockable->ViewModel()->Configuration().ShowArrowIndicatorOnUnlockableDuringFTUE;
            auto* arrow = Child(root, "Arrow");
            auto* padArrow = Child(root, "PriceMarker/Arrow");
            ASSERT_TRUE(arrow && padArrow);
            EXPECT_FALSE(arrow->ActiveSelf());
            EXPECT_EQ(padArrow->ActiveSelf(), tutorialsPurchase);
        }
    }
}

// Builds the full name from the object up to its root, such as "Shelf_SHELF_1/ServantSpot", so
// that a failure tells apart spots that have the same name in different placements.
std::string PathOf(engine::GameObject* go) {
    std::string path = go->Name();
    for (auto* parent = go->Parent(); parent; parent = parent->Parent()) path = parent->Name() + "/" + path;
    return path;
}

// Where customers, servants, chefs and the mascot stand or go.
std::vector<engine::GameObject*> StandingPoints(LoadedMarket& loaded) {
    std::vector<engine::GameObject*> points;
    for (const char* name : {"CustomerSpawn", "ExitPoint", "PlayerStart"}) points.push_back(loaded.Find(name));
    for (auto* root : loaded.Roots()) {
        const std::string& name = root->Name();
        if (name.rfind("Shelf_", 0) == 0) {
            for (auto* spot : Children(Child(root, "CustomerSpots"))) points.push_back(spot);
            points.push_back(Child(root, "ServantSpot"));
        } else if (name.rfind("Generator_", 0) == 0) {
            points.push_back(Child(root, "ServantPickupPoint"));
            points.push_back(Child(root, "RepairZone"));
            for (auto* tray : Children(Child(root, "Visuals/Trays"))) points.push_back(Child(tray, "ChefSpot"));
        } else if (name == "CashRegister") {
            for (auto* spot : Children(Child(root, "QueueSpots"))) points.push_back(spot);
        } else if (name.rfind("Servant_", 0) == 0 || name.rfind("Chef_", 0) == 0) {
            points.push_back(root);  // its home
        }
    }
    return points;
}

TEST_F(MarketScenes, EveryStandingPointCanBeWalkedToFromTheDoorWithEveryObjectBought) {
    for (const auto* market : Markets()) {
        SCOPED_TRACE(market->Name);
        LoadedMarket loaded(*market);
        // Every object unlocked: each carves its footprint out of the floor.
        int obstacles = 0;
        // The obstacles are switched on directly, without buying anything, which gives the
        // narrowest floor the market can have.
        for (auto* root : loaded.Roots())
            for (auto* obstacle : root->GetComponentsInChildren<engine::NavMeshObstacle>(true)) {
                obstacle->SetEnabled(true);
                ++obstacles;
            }
        // Without a single obstacle the walk would cross an open floor and prove nothing about the
        // layout.
        EXPECT_GT(obstacles, 0);
        // and shows its look, where its trays' chef spots are.
        for (auto* object : loaded.Objects<UnlockableObject>())
            if (engine::Transform* visuals = object->visuals.Get()) {
                visuals->gameObject()->SetActive(true);
                // A child's world position follows its parent's scale: visuals shrunk to nothing
                // would pull every chef spot onto one point.
                visuals->SetLocalScale({1, 1, 1});
            }
        // The mascot and its pet stand aside: this walk is about the floor's layout.
        for (const char* character : {"Player", "Pet"})
            if (auto* go = loaded.Find(character)) go->SetActive(false);
        auto* walker = engine::GameObject::Create("Walker");
        walker->transform()->SetPosition(loaded.Find("CustomerSpawn")->transform()->Position());
        auto* agent = walker->AddComponent<engine::NavMeshAgent>();
        agent->radius = 0.3f;
        agent->speed = 5.0f;
        agent->acceleration = 40.0f;
        agent->stoppingDistance = 0.05f;
        loaded.Step(2);
        // One walker visits the points in turn and each walk starts where the last one ended, so
        // the order of the list decides the routes, and a walker that got stuck sets out from
        // there for the next point.
        for (auto* point : StandingPoints(loaded)) {
            ASSERT_TRUE(point);
            auto goal = point->transform()->Position();
            ASSERT_TRUE(agent->SetDestination(goal));
            // The limit keeps a walker that never arrives from hanging the test. At 60 frames a
            // second, 1200 frames are 20 seconds, or about 100 units at this speed, in a market of
            // at most 30 by 50.
            for (int frame = 0; frame < 1200 && (agent->PathPending() || agent->HasPath()); ++frame) loaded.Step(1);
            auto at = walker->transform()->Position();
            float dx = at.x - goal.x, dy = at.y - goal.y;
            // Arrival is judged by position, since the loop also ends when the path is dropped or
            // time runs out. Squares are compared to save the root: 0.1 off on both axes gives
            // 0.02, which is under 0.04. The limit of 0.2 leaves room beyond the stopping distance
            // of 0.05.
            EXPECT_LT(dx * dx + dy * dy, 0.2f * 0.2f)
                << PathOf(point) << " at " << goal.x << ", "
                << goal.y << " cannot be reached; the walker stopped at " << at.x << ", " << at.y;
        }
    }
}

TEST_F(MarketScenes, NextMarketGateShowsTheMarketItBuys) {
    for (const auto* market : Markets()) {
        // A market with no next one has no gate to look at.
        if (!market->NextMarket) continue;
        SCOPED_TRACE(market->Name);
        LoadedMarket loaded(*market);
        auto* gate = loaded.Place(MarketIdentity::NEXT_MARKET);
        ASSERT_TRUE(gate);
        EXPECT_TRUE(Shows(Child(gate, "Visuals/Icon"), market->NextMarket->MarketIcon));
    }
}

TEST_F(MarketScenes, EveryMarketStaysWithin30By50UnitsAndKeepsItsObjectsOnItsFloor) {
    std::vector<float> areas;
    for (const auto* market : Markets()) {
        SCOPED_TRACE(market->Name);
        LoadedMarket loaded(*market);
        auto* floor = loaded.Find("Floor");
        ASSERT_TRUE(floor);
        // The bounds start inside out, with left and bottom at the largest float and right and top
        // at its negative, so the first tile replaces all four.
        float left = std::numeric_limits<float>::max(), right = -left, bottom = left, top = -left;
        for (auto* tile : floor->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            auto at = tile->transform()->Position();
            auto size = tile->sprite->Size();
            left = std::min(left, at.x);
            // A tile's position is taken as its lower left corner: one at (2, 3) with size 4 by 1
            // reaches to 6 on the right and 4 at the top.
            right = std::max(right, at.x + size.x);
            bottom = std::min(bottom, at.y);
            top = std::max(top, at.y + size.y);
        }
        EXPECT_LE(right - left, 30.0f);
        EXPECT_LE(top - bottom, 50.0f);
        areas.push_back((right - left) * (top - bottom));
        // The floor, walls, decoration and camera may reach past the edge. For everything else
        // only the root's own position is tested, not its extent, and a position exactly on the
        // edge fails.
        for (auto* root : loaded.Roots()) {
            if (root == floor || root->Name() == "Walls" || root->Name() == "Decoration" || root->Name() == "Main Camera")
                continue;
            auto at = root->transform()->Position();
            EXPECT_TRUE(at.x > left && at.x < right && at.y > bottom && at.y < top) << root->Name() << " is off the floor";
        }
    }
    // Areas are in the order in which Markets() lists the markets. Equal neighbours pass; a market
    // smaller than the one before it fails.
    EXPECT_TRUE(std::is_sorted(areas.begin(), areas.end())) << "later markets are no smaller";
}

}  // namespace
}  // namespace game::content
