#pragma once
// One market as authored: scene, display name, icon, income settings, the market after it and the table of its
// unlockable objects. Read-only at run time. Stored as assets/markets/<asset name>.json (see the README there).
#include "game/Configuration/CashRegisterConfiguration.h"
#include "game/Configuration/MarketAssistantConfiguration.h"
#include "game/Configuration/MarketGeneratorConfiguration.h"
#include "game/Configuration/MarketIdentity.h"
#include "game/Configuration/MarketShelfConfiguration.h"
#include "game/Configuration/MarketType.h"
#include "game/Utils/OrderedMap.h"

#include "engine/assets/Resources.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game {

class MarketConfigurationData : public engine::Asset {
public:
    // Factor of the market's sale prices.
    float IncomeMultiplier = 0.0f;
    // Sprite name of the market's icon.
    std::string MarketIcon;
    // Display name; also the market named in validation messages.
    std::string Name;
    // Name of the market's scene.
    std::string Scene;
    // The market this market's next-market node buys; none for the last market.
    std::shared_ptr<const MarketConfigurationData> NextMarket;
    // Base of the market's passive income.
    int32_t MaxIncome = 0;
    // A new record of this market starts unlocked and revealed.
    bool IsUnlockedByDefault = false;
    // Price at rank 1 of the next-market node that leads to this market.
    int32_t UnlockPrice = 0;
    game::MarketType MarketType = game::MarketType::BASE;
    game::CashRegisterConfiguration CashRegisterConfiguration;
    // In authored order: the first shelf and generator price a default register's starting money, records are
    // made in this order and validation reports the first failing entry in it.
    OrderedMap<MarketIdentity, MarketShelfConfiguration> ShelvesConfigurations;
    OrderedMap<MarketIdentity, MarketGeneratorConfiguration> GeneratorsConfigurations;
    // Servants, chefs and the cashier.
    OrderedMap<MarketIdentity, MarketAssistantConfiguration> AssistantsConfigurations;

    void VisitFields(engine::FieldVisitor& v);
};

}  // namespace game

template <>
struct engine::AssetTraits<game::MarketConfigurationData> {
    static constexpr const char* folder = "markets";
    // Loads the next market through the resources too; a chain that comes back to a market it passed is refused.
    static std::shared_ptr<game::MarketConfigurationData> Parse(const Json& json, const std::string& name);
};
