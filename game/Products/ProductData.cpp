/*
 * Loads product assets and prices them by the size of their ingredient tree. Parsing reads the
 * fields, which loads named ingredients recursively, and rejects cycles and oversized trees, so a
 * parsed product always finds its price in the table.
 */
#include "game/Products/ProductData.h"

#include "game/Utils/Exceptions.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <array>

namespace game {

// Works on the argument alone, not on this product. A pizza of plain dough and tomato counts 1 + 1
// + 1 = 3 and costs 5; give the dough one ingredient and it counts 4 and costs 8.
int32_t ProductData::GetRawMaterialsCount(const ProductData& ingredient) const {
    int32_t count = 1;
    for (const auto& sub : ingredient.Ingredients) count += GetRawMaterialsCount(*sub);
    return count;
}

int32_t ProductData::GetPrice() const {
    static constexpr std::array<int32_t, MaxTreeSize> kPriceBySize{1, 2, 5, 8, 12};
    int32_t size = GetRawMaterialsCount(*this);
    if (size < 1 || size > MaxTreeSize)
        throw KeyNotFoundError("The given key '" + std::to_string(size) + "' was not present in the dictionary.");
    return kPriceBySize[static_cast<size_t>(size - 1)];
}

void ProductData::VisitFields(engine::FieldVisitor& v) {
    v.Field("Icon", Icon);
    v.Field("Name", Name);
    v.Field("Ingredients", Ingredients);
}

void ProductData::PrintPrice() const { engine::Log::Info("Price: {0}", GetPrice()); }

}  // namespace game

std::shared_ptr<game::ProductData> engine::AssetTraits<game::ProductData>::Parse(const Json& json,
                                                                                 const std::string& name) {
    std::string where = std::string(folder) + "/" + name + ".json";
    // Products being read right now, outermost first: ingredients are read as they are named.
    static std::vector<std::string> reading;
    // If A names B and B names A, the list holds A, B when A is asked for again, and the load
    // stops here instead of recursing without end.
    if (std::find(reading.begin(), reading.end(), name) != reading.end())
        throw SceneDataError(where + ": the product contains itself");
    reading.push_back(name);
    // Pops on a throw too; a name left behind by a failed load would make the next load of that
    // product look like a cycle.
    struct PopOnExit {
        ~PopOnExit() { reading.pop_back(); }
    } popOnExit;

    auto product = std::make_shared<game::ProductData>();
    Json document = json;
    FieldVisitor visitor(FieldVisitor::Mode::Read, document, nullptr, where);
    product->VisitFields(visitor);
    visitor.CheckNoUnknownFields();
    if (int32_t size = product->GetRawMaterialsCount(*product); size > game::ProductData::MaxTreeSize)
        throw SceneDataError(where + ": the ingredient tree has " + std::to_string(size) + " nodes, at most " +
                             std::to_string(game::ProductData::MaxTreeSize) + " are priced");
    return product;
}
