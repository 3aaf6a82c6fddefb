#pragma once
#include "game/Configuration/MarketIdentity.h"
#include "game/SaveGame/MarketAssistantData.h"
#include "game/SaveGame/MarketCashRegisterData.h"
#include "game/SaveGame/MarketGeneratorData.h"
#include "game/SaveGame/MarketShelfData.h"
#include "game/SaveGame/UnlockableObjectData.h"
#include "game/Utils/DateTime.h"
#include "game/Utils/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace game {

// The saved state of one market. Null record members and dictionaries are kept as none (a document may hold
// them); the constructor makes fresh ones.
struct MarketData {
    template <class Record>
    using Records = std::optional<OrderedMap<game::MarketIdentity, std::shared_ptr<Record>>>;

    // The next-market node; a market without a next market keeps the fresh record (identity CASHREGISTER).
    std::shared_ptr<UnlockableObjectData> NextMarketData = std::make_shared<UnlockableObjectData>();
    bool IsUnlocked = false;
    bool IsRevealed = false;
    // Written and read back, never set.
    bool CustomersSpawnerUnlocked = false;
    int32_t CurrentRank = 1;
    std::shared_ptr<MarketCashRegisterData> CashRegisterData = std::make_shared<MarketCashRegisterData>();
    Records<MarketAssistantData> AssistantsData{std::in_place};
    Records<MarketGeneratorData> GeneratorsData{std::in_place};
    Records<MarketShelfData> ShelvesData{std::in_place};
    // In the device's local time.
    DateTime NextTimeToCollectIncome = DateTime::MinValue();
    bool MarketRewardClaimed = false;
};

}  // namespace game
