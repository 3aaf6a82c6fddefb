/*
 * Checks that a product's price follows from the number of nodes in its ingredient tree, and that
 * loading refuses trees which cannot be priced. The plain tests build trees in memory, so the
 * checks made at load do not apply to them. The fixture tests point the resource root at JSON
 * products and also check that a shared ingredient is one object.
 */
#include "game/Products/ProductData.h"

#include "game/Utils/Exceptions.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

// Bypasses the asset loader, so a test can hold a tree that loading would refuse. Without
// ingredients the product is raw and counts as a single node.
std::shared_ptr<ProductData> Product(std::vector<std::shared_ptr<const ProductData>> ingredients = {}) {
    auto product = std::make_shared<ProductData>();
    product->Ingredients = std::move(ingredients);
    return product;
}

TEST(ProductData, BasePriceFollowsTheSizeOfTheIngredientTree) {
    auto raw = Product();
    auto other = Product();
    struct Case {
        std::shared_ptr<ProductData> product;
        int32_t size;
        int32_t price;
    };
    // Size counts the product itself plus the nodes under each ingredient. In the last row that is
    // 1 for the root, 3 for the nested product and 1 for raw, so 5 nodes and a price of 12.
    const Case cases[] = {
        {raw, 1, 1},
        {Product({raw}), 2, 2},
        {Product({raw, other}), 3, 5},
        {Product({Product({raw})}), 3, 5},
        {Product({raw, raw, raw}), 4, 8},  // every occurrence counts
        {Product({Product({raw, other}), raw}), 5, 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.product->GetRawMaterialsCount(*c.product), c.size);
        EXPECT_EQ(c.product->GetPrice(), c.price);
    }
}

TEST(ProductData, ATreePastThePriceTableThrowsInsteadOfReadingPastIt) {
    auto raw = Product();
    // The root and five occurrences of raw make 6 nodes, one more than the largest size that has a
    // price.
    auto big = Product({raw, raw, raw, raw, raw});
    EXPECT_THROW(big->GetPrice(), KeyNotFoundError);
}

TEST(ProductData, PrintPriceLogsTheBasePrice) {
    engine::LogCapture log;
    Product({Product()})->PrintPrice();
    EXPECT_EQ(log.Lines(engine::LogLevel::Info), std::vector<std::string>{"Price: 2"});
}

class ProductAssets : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot(std::string(NIBBOLT_TEST_FIXTURES) + "/state/products"); }
    // The resource root is shared static state, so it is put back for the tests that run
    // afterwards.
    void TearDown() override { engine::Resources::SetRoot(NIBBOLT_ASSETS_DIR); }
};

TEST_F(ProductAssets, IngredientsAreTheSameAssetObjectsWhereverTheyAreNamed) {
    auto pizza = engine::Resources::Load<ProductData>("Pizza");
    auto box = engine::Resources::Load<ProductData>("PizzaBox");
    ASSERT_TRUE(pizza && box);
    EXPECT_EQ(pizza->Name, "Pizza");
    // Comparing shared pointers compares addresses, so this holds only if both names led to the
    // same loaded object.
    EXPECT_EQ(box->Ingredients[0], pizza);
    EXPECT_EQ(box->Ingredients[1], pizza->Ingredients[0]);
    EXPECT_EQ(pizza->GetPrice(), 5);
    EXPECT_EQ(engine::Resources::Load<ProductData>("Tomato")->GetPrice(), 1);  // an empty list is raw

    // Equal names and icons do not make two definitions one product.
    auto copy = std::make_shared<ProductData>(*pizza);
    EXPECT_NE(std::shared_ptr<const ProductData>(copy), pizza);
}

TEST_F(ProductAssets, SelfContainingAndOversizedProductsAreRefusedAtLoad) {
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"Egg", "products/Egg.json: the product contains itself"},
        {"Crate", "products/Crate.json: the ingredient tree has 7 nodes, at most 5 are priced"},
    };
    for (const auto& c : cases) {
        try {
            engine::Resources::Load<ProductData>(c.name);
            // Reached only when the load returns normally. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << c.name;
        } catch (const engine::SceneDataError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace game
