#include "game/SaveGame/SaveDataRepair.h"

#include "game/Configuration/ConfigurationService.h"
#include "game/SaveGame/SaveGameService.h"
#include "game/Utils/EnumText.h"
#include "game/Utils/SaturatingMath.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {

// The tutorial's steps come in one order: the joystick step and the main tutorial run from the new game, the
// end of the main tutorial (the first bill taken) starts the upgrades step, and only then can the next market
// be bought (with the register's money, by a mascot the upgrades step no longer holds), which starts the
// markets step. So a step under way or done means every step before it is over: a game that reached the
// upgrades or the markets step is past its main tutorial, and one that reached the markets step is past the
// upgrades step. Flags that say otherwise, and an upgrades step flagged both under way and done, would hold the
// mascot and the register for good; they resolve toward done. The markets step runs again for every market
// bought, so under way beside done it is a step to resume. The joystick step is left as saved: it ends at the
// first move and holds nothing back.
void ResolveTutorialFlags(SaveData& saveData) {
    const auto resolve = [](bool& flag, bool value, const char* name) {
        if (flag == value) return;
        flag = value;
        engine::Log::Warning("The saved tutorial flag {0} contradicted the order of the steps; it is now {1}", name,
                             value ? "true" : "false");
    };
    if (saveData.MarketsFTUEInProgress || saveData.MarketsFTUEDone)
        resolve(saveData.UpgradeScreenFTUEDone, true, "UpgradeScreenFTUEDone");
    if (saveData.UpgradeScreenFTUEDone)
        resolve(saveData.UpgradeScreenFTUEInProgress, false, "UpgradeScreenFTUEInProgress");
    if (saveData.UpgradeScreenFTUEInProgress || saveData.UpgradeScreenFTUEDone)
        resolve(saveData.FTUEInProgress, false, "FTUEInProgress");
}

struct MarketObject {
    UnlockableObjectData* record;
    const MarketUnlockableObjectConfiguration* configuration;
};
using MarketObjects = OrderedMap<MarketIdentity, MarketObject>;

// Amounts still owed never exceed today's price × rank; a rise does not raise them.
template <class Record, class Config>
void LowerPrices(OrderedMap<MarketIdentity, std::shared_ptr<Record>>& records,
                 const OrderedMap<MarketIdentity, Config>& configurations, int32_t rank) {
    for (auto& [identity, record] : records)
        if (const Config* configuration = configurations.Find(identity))
            record->UnlockMoneyLeft =
                std::min(record->UnlockMoneyLeft, SaturatingMultiply(configuration->UnlockPrice, rank));
}

template <class Record, class Config, class Create>
void AddMissing(OrderedMap<MarketIdentity, std::shared_ptr<Record>>& records,
                const OrderedMap<MarketIdentity, Config>& configurations, int32_t rank, Create create) {
    for (const auto& [identity, configuration] : configurations)
        if (!records.ContainsKey(identity)) records.Add(identity, create(identity, configuration, rank));
}

template <class Record, class Config>
void RemoveUnconfigured(OrderedMap<MarketIdentity, std::shared_ptr<Record>>& records,
                        const OrderedMap<MarketIdentity, Config>& configurations) {
    std::vector<MarketIdentity> gone;
    for (const auto& [identity, record] : records)
        if (!configurations.ContainsKey(identity)) gone.push_back(identity);
    for (MarketIdentity identity : gone) records.Remove(identity);
}

template <class Record, class Config>
void AddObjects(MarketObjects& objects, OrderedMap<MarketIdentity, std::shared_ptr<Record>>& records,
                const OrderedMap<MarketIdentity, Config>& configurations) {
    for (auto& [identity, record] : records)
        if (const Config* configuration = configurations.Find(identity)) objects.Add(identity, {record.get(), configuration});
}

// An unlock stopped between marking its object unlocked and making its unlock list buyable (the game was ended
// during the drops' fly-in) would leave that list locked for good: every object an unlocked one names, that is
// neither unlocked nor buyable, becomes buyable.
void ResumeUnlockChains(MarketData& market, const MarketConfigurationData& configuration, MarketType type) {
    MarketObjects objects;
    objects.Add(MarketIdentity::CASHREGISTER, {market.CashRegisterData.get(), &configuration.CashRegisterConfiguration});
    AddObjects(objects, *market.AssistantsData, configuration.AssistantsConfigurations);
    AddObjects(objects, *market.GeneratorsData, configuration.GeneratorsConfigurations);
    AddObjects(objects, *market.ShelvesData, configuration.ShelvesConfigurations);
    const MarketUnlockableObjectConfiguration noUnlocks;
    if (configuration.NextMarket) objects.Add(MarketIdentity::NEXT_MARKET, {market.NextMarketData.get(), &noUnlocks});

    for (const auto& [identity, object] : objects) {
        if (!object.record->IsUnlocked) continue;
        for (MarketIdentity unlock : object.configuration->Unlocks) {
            const MarketObject* named = objects.Find(unlock);
            if (!named || named->record->IsUnlocked || named->record->IsUnlockable) continue;
            named->record->IsUnlockable = true;
            engine::Log::Warning("{0} of {1} was left locked by the unlock of {2}; it can be bought again",
                                 EnumToString(unlock), EnumToString(type), EnumToString(identity));
        }
    }
}

}  // namespace

void SaveDataRepair::CheckAndUpdateDataIntegrity(SaveData& saveData) {
    SaveGameService::InitializeMarkets(saveData);
    SaveGameService::InitializeCustomization(saveData);

    const auto& configurations = ConfigurationService::MarketConfigurations();
    if (!configurations.ContainsKey(saveData.CurrentMarket)) {
        engine::Log::Warning("The saved current market {0} is not configured; the game goes on in {1}",
                             EnumToString(saveData.CurrentMarket), EnumToString(MarketType::FruitOasis));
        saveData.CurrentMarket = MarketType::FruitOasis;
    }

    for (const auto& [type, configuration] : configurations) {
        MarketData& market = *saveData.Markets->At(type);
        const int32_t rank = market.CurrentRank;

        // Null members of a document hold nothing: give them what a new market has.
        if (!market.AssistantsData) market.AssistantsData.emplace();
        if (!market.GeneratorsData) market.GeneratorsData.emplace();
        if (!market.ShelvesData) market.ShelvesData.emplace();
        if (!market.CashRegisterData) {
            engine::Log::Warning("The saved market {0} had no cash register record; it gets a new one",
                                 EnumToString(type));
            market.CashRegisterData = SaveGameService::CreateCashRegister(*configuration, rank);
        }

        if (const auto& next = configuration->NextMarket) {
            // The node: its amount owed capped, rebuilt when missing or never finished (0 left), unlocked kept.
            // Capped first: a node that a price or rank of 0 brings to 0 is rebuilt now, not at the next load.
            auto& node = market.NextMarketData;
            int32_t price = SaturatingMultiply(next->UnlockPrice, rank);
            if (node && !node->IsUnlocked) node->UnlockMoneyLeft = std::min(node->UnlockMoneyLeft, price);
            if (!node || (!node->IsUnlocked && node->UnlockMoneyLeft <= 0))
                node = SaveGameService::CreateNextMarketNode(*next, rank);

        }

        LowerPrices(*market.AssistantsData, configuration->AssistantsConfigurations, rank);
        LowerPrices(*market.GeneratorsData, configuration->GeneratorsConfigurations, rank);
        LowerPrices(*market.ShelvesData, configuration->ShelvesConfigurations, rank);

        AddMissing(*market.AssistantsData, configuration->AssistantsConfigurations, rank,
                   &SaveGameService::CreateAssistant);
        AddMissing(*market.GeneratorsData, configuration->GeneratorsConfigurations, rank,
                   &SaveGameService::CreateGenerator);
        AddMissing(*market.ShelvesData, configuration->ShelvesConfigurations, rank, &SaveGameService::CreateShelf);

        RemoveUnconfigured(*market.AssistantsData, configuration->AssistantsConfigurations);
        RemoveUnconfigured(*market.GeneratorsData, configuration->GeneratorsConfigurations);
        RemoveUnconfigured(*market.ShelvesData, configuration->ShelvesConfigurations);

        ResumeUnlockChains(market, *configuration, type);
    }

    ResolveTutorialFlags(saveData);
}

}  // namespace game
