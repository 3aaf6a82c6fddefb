// The shipped products, hats and skins, read with the game's loaders.
#include "ShippedContent.h"

#include "game/Configuration/AdsCost.h"
#include "game/Configuration/CurrencyCost.h"
#include "game/Products/ProductData.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace game::content {
namespace {

class ShippedProducts : public ShippedContent {};

// Walks a tree by the assets it names, so a loop or an oversized tree is reported whatever the loader did.
bool TreeIsAcyclic(const ProductData& product, std::vector<const ProductData*>& path) {
    // The path holds only the products above this one, compared by address, so only a product that
    // contains itself fails. An ingredient that appears in two separate branches is allowed.
    for (const auto* above : path)
        if (above == &product) return false;
    path.push_back(&product);
    for (const auto& ingredient : product.Ingredients)
        if (!ingredient || !TreeIsAcyclic(*ingredient, path)) return false;
    // Taking the product off again keeps the path to direct ancestors. If A is made of B and C,
    // and both need D, the path runs A, B, D and then A, C, D; leaving D on it would report a loop
    // at the second visit.
    path.pop_back();
    return true;
}

TEST_F(ShippedProducts, EveryTreeIsAcyclicWithOneToFiveNodesAndAPictureOfItsOwn) {
    auto names = engine::Resources::Names("products");
    ASSERT_FALSE(names.empty());
    // The set outlives the loop, so an icon is compared with those of all products read before it.
    std::set<std::string> icons;
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        std::shared_ptr<const ProductData> product;
        // A loader that throws is reported under the product's name. The fatal check also ends the
        // whole test, because the lines below dereference the product.
        ASSERT_NO_THROW(product = engine::Resources::Load<ProductData>(name));
        ASSERT_TRUE(product);
        std::vector<const ProductData*> path;
        EXPECT_TRUE(TreeIsAcyclic(*product, path));
        int32_t size = product->GetRawMaterialsCount(*product);
        EXPECT_GE(size, 1);
        EXPECT_LE(size, ProductData::MaxTreeSize);
        EXPECT_NO_THROW(product->GetPrice());
        EXPECT_FALSE(product->Name.empty());
        EXPECT_TRUE(icons.insert(product->Icon).second) << "two products drawn alike cannot be told apart";
        EXPECT_TRUE(SpriteExists(product->Icon));
    }
}

class ShippedCosmetics : public ShippedContent {};

// The pointers do not own the items: they are for use while the configuration keeps its
// catalogues.
std::vector<const CustomizationItem*> Items() {
    std::vector<const CustomizationItem*> items;
    for (const auto& [id, hat] : ConfigurationService::CustomizationHats()) items.push_back(hat.get());
    for (const auto& [id, skin] : ConfigurationService::CustomizationSkins()) items.push_back(skin.get());
    return items;
}

TEST_F(ShippedCosmetics, IdsAreUniqueAcrossHatsAndSkins) {
    // Hats and skins share one set, so a hat and a skin with the same id fail just as two hats
    // would.
    std::set<std::string> ids;
    for (const auto* item : Items()) EXPECT_TRUE(ids.insert(item->Id()).second) << item->Id();
    // An empty catalogue would pass the loop above without a single check.
    EXPECT_FALSE(ConfigurationService::CustomizationHats().Empty());
    EXPECT_FALSE(ConfigurationService::CustomizationSkins().Empty());
}

TEST_F(ShippedCosmetics, OneSkinIsOwnedByDefaultAndEveryOtherItemHasAPriceTheGameCanCharge) {
    int ownedSkins = 0;
    // The flag adds 0 or 1, so the sum is the number of skins a new player starts with.
    for (const auto& [id, skin] : ConfigurationService::CustomizationSkins()) ownedSkins += skin->IsOwnedByDefault;
    EXPECT_EQ(ownedSkins, 1);
    std::set<std::string> kinds;
    for (const auto* item : Items()) {
        SCOPED_TRACE(item->Id());
        if (item->IsOwnedByDefault) {
            EXPECT_FALSE(item->Cost) << "an owned item shows no price";
            continue;
        }
        ASSERT_TRUE(item->Cost) << "the shop cannot show an item that is neither owned nor priced";
        // The cast gives null for a cost of another class; such a cost must then be an ads cost,
        // or the test stops in the other branch.
        if (auto currency = std::dynamic_pointer_cast<const CurrencyCost>(item->Cost)) {
            // The purchase charges money and gems only.
            EXPECT_TRUE(currency->CurrencyType == CurrencyType::Money || currency->CurrencyType == CurrencyType::Gem);
            EXPECT_GT(currency->Amount, 0);
            kinds.insert(currency->CurrencyType == CurrencyType::Money ? "money" : "gems");
        } else {
            auto ads = std::dynamic_pointer_cast<const AdsCost>(item->Cost);
            ASSERT_TRUE(ads);
            EXPECT_GT(ads->Amount, 0);
            kinds.insert("ads");
        }
    }
    // Each way of paying must be used by at least one item. Sets are sorted, so the order of the
    // items does not matter.
    EXPECT_EQ(kinds, (std::set<std::string>{"ads", "gems", "money"}));
}

TEST_F(ShippedCosmetics, TheShopListsEachCatalogueFromCommonToLegendary) {
    // The shop shows a catalogue in its asset order.
    auto checkOrder = [](const auto& map) {
        std::set<Rarity> seen;
        // Starting from Common relies on the enum rising from Common to Legendary. Common, Common,
        // Rare passes; Epic followed by Rare fails at the Rare item.
        Rarity previous = Rarity::Common;
        for (const auto& [id, item] : map) {
            EXPECT_GE(item->Rarity, previous) << id;
            previous = item->Rarity;
            seen.insert(item->Rarity);
        }
        // Order alone would accept a catalogue of nothing but Common items, or an empty one; this
        // asks for all four rarities.
        EXPECT_EQ(seen, (std::set{Rarity::Common, Rarity::Rare, Rarity::Epic, Rarity::Legendary}));
    };
    checkOrder(ConfigurationService::CustomizationHats());
    checkOrder(ConfigurationService::CustomizationSkins());
}

TEST_F(ShippedCosmetics, HatsWearTheirOwnPictureAndGiveBonusesThatCount) {
    for (const auto& [id, hat] : ConfigurationService::CustomizationHats()) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(SpriteExists(hat->Icon));
        EXPECT_TRUE(hat->SortingOrder == HatSortingOrder::Behind || hat->SortingOrder == HatSortingOrder::Front);
        ASSERT_FALSE(hat->Stats.empty());
        // The set is new for each hat: two hats may give the same type of bonus, one hat may not
        // list it twice.
        std::set<CustomizationItemStatType> types;
        for (const auto& stat : hat->Stats) {
            EXPECT_GT(stat.Value, 0.0f);
            // Only the first stat of a type counts; a second would be shown and do nothing.
            EXPECT_TRUE(types.insert(stat.Type).second);
        }
    }
}

TEST_F(ShippedCosmetics, EverySkinHasItsEightBodyPartsAndListsNoBonusItWouldNotGive) {
    for (const auto& [id, skin] : ConfigurationService::CustomizationSkins()) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(SpriteExists(skin->Icon));
        const std::string* parts[] = {&skin->HEAD,  &skin->BODY,  &skin->ARM_L, &skin->ARM_R,
                                      &skin->LEG_L, &skin->LEG_R, &skin->EAR_L, &skin->EAR_R};
        // Two parts that name the same sprite leave seven entries instead of eight, so a left and
        // a right limb cannot share a picture.
        std::set<std::string> distinct;
        for (const auto* part : parts) {
            EXPECT_TRUE(SpriteExists(*part));
            distinct.insert(*part);
        }
        EXPECT_EQ(distinct.size(), 8u);
        // Stats of a skin are shown in the shop but have no effect.
        EXPECT_TRUE(skin->Stats.empty());
    }
}

}  // namespace
}  // namespace game::content
