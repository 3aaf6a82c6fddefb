/*
 * Loads markets, hats and skins into one process-wide record and validates the markets before
 * handing anything out. The public getters all go through Built, which runs Build at the first use
 * and afterwards returns the finished data or rethrows the stored failure. Validation gathers a
 * market's objects into one table, so that unlocks can be checked across shelves, generators and
 * assistants, and it stops at the first problem it throws.
 */
#include "game/Configuration/ConfigurationService.h"

#include "game/Utils/EnumText.h"
#include "game/Utils/Exceptions.h"
#include "game/Utils/Extensions.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace game {

// Once a build has ended, either built is set and the maps are filled, or failure is set and the
// maps are empty. Before the first use and after Reset neither is set.
struct ConfigurationService::Data {
    bool built = false;
    std::exception_ptr failure;
    MarketMap markets;
    HatMap hats;
    SkinMap skins;
    game::PlayerConfiguration player;
};

namespace {

using UnlockableTable = OrderedMap<MarketIdentity, const MarketUnlockableObjectConfiguration*>;

// The result holds addresses into configurations, not copies, so that map has to outlive the table
// and must not change meanwhile.
template <class Config>
UnlockableTable PointersTo(const OrderedMap<MarketIdentity, Config>& configurations) {
    UnlockableTable pointers;
    for (const auto& [identity, configuration] : configurations) pointers.Add(identity, &configuration);
    return pointers;
}

// format takes the market's name, the identity's name and the missing array's name.
void CheckBonusTiers(const UpgradeConfiguration& upgrade, const char* format, const std::string& market,
                     MarketIdentity identity) {
    // The order here decides the message: an upgrade lacking both SpeedTiers and StaminaTiers is
    // reported for SpeedTiers.
    const std::pair<const UpgradeConfiguration::Tiers*, const char*> arrays[] = {
        {&upgrade.StackTiers, "StackTiers"}, {&upgrade.SpeedTiers, "SpeedTiers"}, {&upgrade.StaminaTiers, "StaminaTiers"}};
    for (const auto& [tiers, name] : arrays)
        if (!*tiers) throw ConfigurationError(fmt::format(fmt::runtime(format), market, EnumToString(identity), name));
}

template <class Item>
OrderedMap<std::string, std::shared_ptr<const Item>> ById(const std::vector<std::shared_ptr<const Item>>& items) {
    OrderedMap<std::string, std::shared_ptr<const Item>> map;
    for (const auto& item : items) map.Add(item->Id(), item);
    return map;
}

}  // namespace

ConfigurationService::Data& ConfigurationService::State() {
    // Made at the first call, so a use during another file's static initialization still finds it
    // constructed.
    static Data data;
    return data;
}

const ConfigurationService::Data& ConfigurationService::Built() {
    Data& data = State();
    if (data.failure) std::rethrow_exception(data.failure);
    if (!data.built) {
        try {
            Build(data);
        } catch (...) {
            // Drops whatever was filled before the throw. The exception is stored after this,
            // since the assignment clears failure too.
            data = Data{};
            data.failure = std::current_exception();
            throw;
        }
        data.built = true;
    }
    return data;
}

void ConfigurationService::Build(Data& data) {
    auto markets = engine::Resources::LoadAll<MarketConfigurationData>();
    auto hats = engine::Resources::LoadAll<HatData>();
    auto skins = engine::Resources::LoadAll<NibboltSkin>();

    for (const auto& market : markets) data.markets.Add(market->MarketType, market);
    data.hats = ById(hats);
    data.skins = ById(skins);
    for (const auto& [type, market] : data.markets) ValidateConfiguration(*market);
    data.player = game::PlayerConfiguration{};
}

// A reference from GetMarketConfiguration points into the old map and must not be kept across this
// call; a copied shared_ptr keeps its market alive.
void ConfigurationService::Reset() { State() = Data{}; }

const ConfigurationService::MarketMap& ConfigurationService::MarketConfigurations() { return Built().markets; }
const ConfigurationService::HatMap& ConfigurationService::CustomizationHats() { return Built().hats; }
const ConfigurationService::SkinMap& ConfigurationService::CustomizationSkins() { return Built().skins; }
const game::PlayerConfiguration& ConfigurationService::PlayerConfiguration() { return Built().player; }

const std::shared_ptr<const MarketConfigurationData>& ConfigurationService::GetMarketConfiguration(MarketType marketId) {
    if (const auto* market = Built().markets.Find(marketId)) return *market;
    throw KeyNotFoundError(fmt::format("Configuration market '{0}' not found", EnumToString(marketId)));
}

void ConfigurationService::ValidateConfiguration(const MarketConfigurationData& marketConfiguration) {
    const std::string& name = marketConfiguration.Name;

    // 1. The market's unlockable objects: shelves, generators, assistants, then the next-market node. The cash
    // register is not part of it.
    UnlockableTable table;
    Extensions::AddRange(table, PointersTo(marketConfiguration.ShelvesConfigurations));
    Extensions::AddRange(table, PointersTo(marketConfiguration.GeneratorsConfigurations));
    Extensions::AddRange(table, PointersTo(marketConfiguration.AssistantsConfigurations));
    // Declared outside the if because the table keeps its address for the checks below. The node
    // takes its price from the next market, so a bad price there is reported under this market's
    // name.
    MarketUnlockableObjectConfiguration nextMarket;
    if (marketConfiguration.NextMarket) {
        nextMarket.UnlockPrice = marketConfiguration.NextMarket->UnlockPrice;
        table.Add(MarketIdentity::NEXT_MARKET, &nextMarket);
    }

    // 2. Identities named by more than one unlock (twice in one list counts), in the order each first appeared.
    std::vector<std::pair<MarketIdentity, int>> namedCounts;
    for (const auto& [identity, entry] : table) {
        for (MarketIdentity unlock : entry->Unlocks) {
            // A linear search over a plain list keeps the order of first appearance. If one entry
            // unlocks X and Y and another unlocks X, the counts are X 2 and Y 1, and only X is
            // reported.
            auto it = std::find_if(namedCounts.begin(), namedCounts.end(),
                                   [&](const auto& named) { return named.first == unlock; });
            if (it == namedCounts.end()) {
                namedCounts.emplace_back(unlock, 1);
            } else {
                ++it->second;
            }
        }
    }
    std::vector<MarketIdentity> repeated;
    for (const auto& [unlock, count] : namedCounts)
        if (count > 1) repeated.push_back(unlock);
    if (!repeated.empty()) {
        std::string list;
        for (size_t i = 0; i < repeated.size(); ++i) list += (i ? "," : "") + EnumToString(repeated[i]);
        throw ConfigurationError("Market: " + name + " - There are repeated unlocks in the configuration: " + list);
    }

    // 3. Each entry's own checks.
    for (const auto& [identity, entry] : table) {
        // A price of 1 passes and 0 fails; an entry that is not unlockable may have any price.
        if (entry->IsUnlockable && entry->UnlockPrice <= 0)
            throw ConfigurationError(fmt::format("Market: {0} - Unlockable object '{1}' has a price of 0 or less", name,
                                                 EnumToString(identity)));
        // Targets must be in this market's own table. NEXT_MARKET, for instance, gets there
        // through the NextMarket link, so a last market cannot unlock it.
        for (MarketIdentity unlock : entry->Unlocks)
            if (!table.ContainsKey(unlock))
                throw ConfigurationError(fmt::format(
                    "Market: {0} - Unlockable object '{1}' has an unlock that does not exist in the configuration",
                    name, EnumToString(identity)));
        // Find gives null for an identity of another kind, so shelves and the next-market node
        // pass by both tier checks.
        if (const auto* generator = marketConfiguration.GeneratorsConfigurations.Find(identity);
            generator && generator->IsUpgradeable)
            CheckBonusTiers(generator->UpgradeConfiguration,
                            "Market: {0} - Generator bject '{1}' is upgradeable but has no {2} upgrade configuration",
                            name, identity);
        if (const auto* assistant = marketConfiguration.AssistantsConfigurations.Find(identity);
            assistant && assistant->IsUpgradeable)
            CheckBonusTiers(assistant->UpgradeConfiguration,
                            "Market:  {0}  - Generator bject '{1}' is upgradeable but has no {2} upgrade configuration",
                            name, identity);
    }
}

}  // namespace game
