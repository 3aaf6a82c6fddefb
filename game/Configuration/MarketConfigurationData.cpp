/*
 * Reads a market from its JSON document through the same field list that names its members. The
 * next-market link is loaded while its owner is still being read, so Parse can be entered again
 * before it returns, and a shared list of names stops a chain that closes on itself.
 */
#include "game/Configuration/MarketConfigurationData.h"

#include <algorithm>
#include <vector>

namespace game {

void MarketConfigurationData::VisitFields(engine::FieldVisitor& v) {
    v.Field("IncomeMultiplier", IncomeMultiplier);
    v.Field("MarketIcon", MarketIcon);
    v.Field("Name", Name);
    v.Field("Scene", Scene);
    v.Field("NextMarket", NextMarket);
    v.Field("MaxIncome", MaxIncome);
    v.Field("IsUnlockedByDefault", IsUnlockedByDefault);
    v.Field("UnlockPrice", UnlockPrice);
    v.Field("MarketType", MarketType);
    v.Field("CashRegisterConfiguration", CashRegisterConfiguration);
    v.Field("ShelvesConfigurations", ShelvesConfigurations);
    v.Field("GeneratorsConfigurations", GeneratorsConfigurations);
    v.Field("AssistantsConfigurations", AssistantsConfigurations);
}

}  // namespace game

std::shared_ptr<game::MarketConfigurationData> engine::AssetTraits<game::MarketConfigurationData>::Parse(
    const Json& json, const std::string& name) {
    // Markets being read right now, outermost first: the next-market links are followed as they are read.
    static std::vector<std::string> reading;
    // If A names B and B names A, the list holds A and B when A is asked for again, and the read
    // throws.
    if (std::find(reading.begin(), reading.end(), name) != reading.end())
        throw SceneDataError(std::string(folder) + "/" + name + ".json: the NextMarket chain comes back to '" + name +
                             "'");
    reading.push_back(name);
    // Removes the name on an exception too; left behind, it would make a later read of that market
    // look like a cycle.
    struct PopOnExit {
        ~PopOnExit() { reading.pop_back(); }
    } popOnExit;

    auto market = std::make_shared<game::MarketConfigurationData>();
    Json document = json;
    FieldVisitor visitor(FieldVisitor::Mode::Read, document, nullptr, std::string(folder) + "/" + name + ".json");
    market->VisitFields(visitor);
    visitor.CheckNoUnknownFields();
    return market;
}
