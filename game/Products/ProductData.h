#pragma once
// One kind of product as authored: assets/products/<name>.json
//   {"Icon": "pizza", "Name": "Pizza", "Ingredients": ["Dough", "Tomato"]}
// Ingredients name other product assets, in order (a generator takes ingredient i on tray i). Products compare
// by identity: the same asset object is the same product. A product's tree counts every occurrence of every
// node and has 1 to 5 nodes; its size sets the base price.
#include "engine/assets/Resources.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class ProductData final : public engine::Asset {
public:
    static constexpr int32_t MaxTreeSize = 5;

    // Sprite name of the product's picture.
    std::string Icon;
    std::string Name;
    std::vector<std::shared_ptr<const ProductData>> Ingredients;

    // Size of the ingredient tree under the node, the node included.
    int32_t GetRawMaterialsCount(const ProductData& ingredient) const;
    // The base price by the size of this product's tree; a tree past the table throws.
    int32_t GetPrice() const;
    // Logs "Price: " and the base price.
    void PrintPrice() const;

    void VisitFields(engine::FieldVisitor& v);
};

}  // namespace game

template <>
struct engine::AssetTraits<game::ProductData> {
    static constexpr const char* folder = "products";
    // Loads the ingredients through the resources too; a product that contains itself, or whose tree has more
    // nodes than the price table covers, is refused.
    static std::shared_ptr<game::ProductData> Parse(const Json& json, const std::string& name);
};
