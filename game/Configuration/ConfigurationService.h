#pragma once
// The one read-only entry to the authored configuration: every market (validated), every hat and skin, and the
// mascot's upgrade table. It builds itself from the resources at its first use; a failure there is raised to
// that first user and to every later one, since the game cannot run on it. Tests point the resources at a
// fixture folder and call Reset() to have it built again.
#include "game/Configuration/MarketConfigurationData.h"
#include "game/Configuration/MarketType.h"
#include "game/Configuration/PlayerConfiguration.h"
#include "game/Configuration/HatData.h"
#include "game/Configuration/NibboltSkin.h"
#include "game/Utils/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game {

class ConfigurationService {
public:
    using MarketMap = OrderedMap<MarketType, std::shared_ptr<const MarketConfigurationData>>;
    using HatMap = OrderedMap<std::string, std::shared_ptr<const HatData>>;
    using SkinMap = OrderedMap<std::string, std::shared_ptr<const NibboltSkin>>;

    // Hours between two income collections of a market.
    static constexpr int32_t HoursToCollectMarketsIncome = 3;
    static constexpr int32_t MaxMarketRank = 3;

    // In the order the assets were loaded (their file names' order).
    static const MarketMap& MarketConfigurations();
    // Keyed by asset name, which is the item's id.
    static const HatMap& CustomizationHats();
    static const SkinMap& CustomizationSkins();
    static const game::PlayerConfiguration& PlayerConfiguration();

    // Throws KeyNotFoundError "Configuration market '{0}' not found".
    static const std::shared_ptr<const MarketConfigurationData>& GetMarketConfiguration(MarketType marketId);

    // Forgets the built data (and a failure), so the next use builds again from the resources.
    static void Reset();

private:
    struct Data;
    static Data& State();
    // Builds at the first use; rethrows the first failure at every later one.
    static const Data& Built();
    static void Build(Data& data);
    static void ValidateConfiguration(const MarketConfigurationData& marketConfiguration);
};

}  // namespace game
