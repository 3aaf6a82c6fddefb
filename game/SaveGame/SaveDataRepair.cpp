#include "game/SaveGame/SaveDataRepair.h"

#include "game/Configuration/ConfigurationService.h"
#include "game/Configuration/TierTable.h"
#include "game/SaveGame/SaveGameService.h"
#include "game/Utils/DateTime.h"
#include "game/Utils/EnumText.h"
#include "game/Utils/SaturatingMath.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <optional>
#include <string>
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

// Borrows both pointers: the record stays owned by the market and the configuration by its table,
// so an entry is good only while neither is replaced.
struct MarketObject {
    UnlockableObjectData* record;
    const MarketUnlockableObjectConfiguration* configuration;
};
using MarketObjects = OrderedMap<MarketIdentity, MarketObject>;

// Amounts still owed never exceed today's price × rank; a rise does not raise them.
template <class Record, class Config>
void LowerPrices(OrderedMap<MarketIdentity, std::shared_ptr<Record>>& records,
                 const OrderedMap<MarketIdentity, Config>& configurations, int32_t rank) {
    // With a price of 20 at rank 3 the cap is 60: a debt of 80 drops to 60, one of 30 stays.
    // Records without a configuration are passed over here.
    for (auto& [identity, record] : records)
        if (const Config* configuration = configurations.Find(identity))
            record->UnlockMoneyLeft =
                std::min(record->UnlockMoneyLeft, SaturatingMultiply(configuration->UnlockPrice, rank));
}

// Existing records keep their progress; only configured identities with no record get one from the
// factory passed in for their kind.
template <class Record, class Config, class Create>
void AddMissing(OrderedMap<MarketIdentity, std::shared_ptr<Record>>& records,
                const OrderedMap<MarketIdentity, Config>& configurations, int32_t rank, Create create) {
    for (const auto& [identity, configuration] : configurations)
        if (!records.ContainsKey(identity)) records.Add(identity, create(identity, configuration, rank));
}

template <class Record, class Config>
void RemoveUnconfigured(OrderedMap<MarketIdentity, std::shared_ptr<Record>>& records,
                        const OrderedMap<MarketIdentity, Config>& configurations) {
    // Identities are collected first and removed afterwards, so the map is not changed while it is
    // being iterated.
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
    // One map over all kinds, because an unlock list names bare identities and may point from a
    // generator to a shelf, an assistant or the next market.
    MarketObjects objects;
    objects.Add(MarketIdentity::CASHREGISTER, {market.CashRegisterData.get(), &configuration.CashRegisterConfiguration});
    AddObjects(objects, *market.AssistantsData, configuration.AssistantsConfigurations);
    AddObjects(objects, *market.GeneratorsData, configuration.GeneratorsConfigurations);
    AddObjects(objects, *market.ShelvesData, configuration.ShelvesConfigurations);
    // The next market can be named by others but unlocks nothing itself. This empty configuration
    // has to outlive the loop below, since the map keeps its address.
    const MarketUnlockableObjectConfiguration noUnlocks;
    if (configuration.NextMarket) objects.Add(MarketIdentity::NEXT_MARKET, {market.NextMarketData.get(), &noUnlocks});

    // One pass is enough in any order: the loop tests IsUnlocked but only sets IsUnlockable, so no
    // change here opens a further list. If an unlocked generator names shelves B and C, and B is
    // already buyable, only C changes.
    for (const auto& [identity, object] : objects) {
        if (!object.record->IsUnlocked) continue;
        for (MarketIdentity unlock : object.configuration->Unlocks) {
            const MarketObject* named = objects.Find(unlock);
            // An identity with no entry in the map, such as a next market that is not configured,
            // is skipped.
            if (!named || named->record->IsUnlocked || named->record->IsUnlockable) continue;
            named->record->IsUnlockable = true;
            engine::Log::Warning("{0} of {1} was left locked by the unlock of {2}; it can be bought again",
                                 EnumToString(unlock), EnumToString(type), EnumToString(identity));
        }
    }
}

// A saved number brought into range, with the one warning that names it.
void ClampSaved(int32_t& value, int32_t low, int32_t high, const std::string& what) {
    const int32_t kept = std::clamp(value, low, high);
    if (kept == value) return;
    engine::Log::Warning("The saved {0} was {1}, outside {2} to {3}; it is set to {4}", what, value, low, high, kept);
    value = kept;
}

void RaiseToZero(int32_t& value, const std::string& what) {
    if (value >= 0) return;
    engine::Log::Warning("The saved {0} was {1}, below 0; it is set to 0", what, value);
    value = 0;
}

std::string ObjectName(MarketIdentity identity, MarketType type) {
    return EnumToString(identity) + " of " + EnumToString(type);
}

// No currency is spent below 0: a negative balance would only be paid back by play.
void ClampCurrencies(PlayerData& player) {
    RaiseToZero(player.CurrentMoney, "CurrentMoney of the player");
    RaiseToZero(player.CurrentGems, "CurrentGems of the player");
    RaiseToZero(player.CurrentAdTickets, "CurrentAdTickets of the player");
}

// The view models read their tables at the tier; a tier outside 0..the maximum has no entry there.
void ClampPlayerTier(PlayerData& player) {
    ClampSaved(player.CurrentTier, 0, MaxTierOf(ConfigurationService::PlayerConfiguration().UpgradeTierCosts),
               "CurrentTier of the player");
}

template <class Record, class Config>
void ClampTiers(OrderedMap<MarketIdentity, std::shared_ptr<Record>>& records,
                const OrderedMap<MarketIdentity, Config>& configurations, MarketType type) {
    for (auto& [identity, record] : records)
        if (const Config* configuration = configurations.Find(identity))
            ClampSaved(record->CurrentTier, 0, MaxTierOf(configuration->UpgradeConfiguration.TierUpgradeCosts),
                       "CurrentTier of " + ObjectName(identity, type));
}

// Prices are the configured ones times the rank: at rank 0 everything would be free and the next-market node
// would buy itself.
void ClampRank(MarketData& market, MarketType type) {
    ClampSaved(market.CurrentRank, 1, ConfigurationService::MaxMarketRank, "CurrentRank of " + EnumToString(type));
}

// The register pays out its balance as bills: a negative balance must not become money, and a register not
// bought holds nothing (its balance would be taken from a register that shows no bills).
void RepairRegisterBalance(MarketCashRegisterData& cashRegister, MarketType type) {
    const std::string what = "CurrentMoney of the cash register of " + EnumToString(type);
    if (!cashRegister.IsUnlocked && cashRegister.CurrentMoney != 0) {
        engine::Log::Warning("The saved {0} was {1} on a locked cash register; it is set to 0", what,
                             cashRegister.CurrentMoney);
        cashRegister.CurrentMoney = 0;
    }
    RaiseToZero(cashRegister.CurrentMoney, what);
}

// The key a record is stored under is its identity: a record naming another object (or none, which reads as
// CASHREGISTER) would stand for that object on the floor and in the upgrades screen, and two records could
// name one object.
void MatchIdentityToKey(UnlockableObjectData& record, MarketIdentity key, MarketType type) {
    if (record.MarketIdentity == key) return;
    engine::Log::Warning("The saved record {0} had the identity {1}; its identity is set to {2}",
                         ObjectName(key, type), EnumToString(record.MarketIdentity), EnumToString(key));
    record.MarketIdentity = key;
}

// Bought wins over for sale: a bought object that is also buyable would show its price marker and take money
// for an unlock that cannot happen.
void ResolveBoughtAndForSale(UnlockableObjectData& record, MarketIdentity identity, MarketType type) {
    if (!record.IsUnlocked || !record.IsUnlockable) return;
    engine::Log::Warning("The saved {0} was bought and for sale with {1} owed; it is bought, nothing owed",
                         ObjectName(identity, type), record.UnlockMoneyLeft);
    record.IsUnlockable = false;
    record.UnlockMoneyLeft = 0;
}

// A saved income time further ahead than one period (a device clock set ahead, then back) would hold the
// income back for as long; it waits one period from now instead.
void HoldIncomeTimeToOnePeriod(MarketData& market, MarketType type) {
    const DateTime latest = DateTime::Now().AddHours(ConfigurationService::HoursToCollectMarketsIncome);
    if (market.NextTimeToCollectIncome <= latest) return;
    engine::Log::Warning("The saved NextTimeToCollectIncome of {0} was {1}, more than {2} hours ahead; it is set to {3}",
                         EnumToString(type), market.NextTimeToCollectIncome.ToIsoString(),
                         ConfigurationService::HoursToCollectMarketsIncome, latest.ToIsoString());
    market.NextTimeToCollectIncome = latest;
}

// Every object of a market record: the register, the assistants, generators and shelves, and the next-market
// node where the market has one, each under the key it is stored by.
template <class Visit>
void ForEachObject(MarketData& market, const MarketConfigurationData& configuration, Visit visit) {
    visit(*market.CashRegisterData, MarketIdentity::CASHREGISTER);
    for (auto& [identity, record] : *market.AssistantsData) visit(*record, identity);
    for (auto& [identity, record] : *market.GeneratorsData) visit(*record, identity);
    for (auto& [identity, record] : *market.ShelvesData) visit(*record, identity);
    if (configuration.NextMarket) visit(*market.NextMarketData, MarketIdentity::NEXT_MARKET);
}

// A locked shelf holds nothing: it starts empty when bought, whatever its record said.
void RepairShelfStocks(OrderedMap<MarketIdentity, std::shared_ptr<MarketShelfData>>& shelves, MarketType type) {
    for (auto& [identity, shelf] : shelves) {
        const std::string what = "CurrentStock of " + ObjectName(identity, type);
        if (!shelf->IsUnlocked && shelf->CurrentStock != 0) {
            engine::Log::Warning("The saved {0} was {1} on a locked shelf; it is set to 0", what, shelf->CurrentStock);
            shelf->CurrentStock = 0;
        }
        RaiseToZero(shelf->CurrentStock, what);
    }
}

// A node bought while its market was not (a node that owed nothing unlocked itself before it knew its market)
// would keep the next market locked for good: the node was paid, so the market is bought.
void ResumeNextMarketUnlock(SaveData& saveData, const MarketData& market, const MarketConfigurationData& configuration,
                            MarketType type) {
    if (!configuration.NextMarket || !market.NextMarketData || !market.NextMarketData->IsUnlocked) return;
    const MarketType nextType = configuration.NextMarket->MarketType;
    const auto* next = saveData.Markets->Find(nextType);
    if (!next || (*next)->IsUnlocked) return;
    (*next)->IsUnlocked = true;
    engine::Log::Warning("The next-market node of {0} was bought but {1} was not; {1} is bought", EnumToString(type),
                         EnumToString(nextType));
}

// A market unlocked by default is bought and revealed, whatever its record says: the markets screen and the
// income read the record.
void BuyMarketUnlockedByDefault(MarketData& market, const MarketConfigurationData& configuration, MarketType type) {
    if (!configuration.IsUnlockedByDefault || (market.IsUnlocked && market.IsRevealed)) return;
    engine::Log::Warning("The saved market {0} is unlocked by default but was recorded not bought or not revealed; it is recorded bought and revealed",
                         EnumToString(type));
    market.IsUnlocked = true;
    market.IsRevealed = true;
}

// The game opens the current market's scene: one that is not bought gives way to the furthest market bought.
void OpenABoughtMarket(SaveData& saveData, const ConfigurationService::MarketMap& configurations) {
    auto bought = [&](MarketType type) {
        return configurations.ContainsKey(type) && saveData.Markets->At(type)->IsUnlocked;
    };
    if (!configurations.ContainsKey(saveData.CurrentMarket) || bought(saveData.CurrentMarket)) return;
    std::optional<MarketType> furthest;
    for (const auto& [type, configuration] : configurations)
        if (bought(type)) furthest = type;
    if (!furthest) return;
    engine::Log::Warning("The saved current market {0} is not bought; the game goes on in {1}",
                         EnumToString(saveData.CurrentMarket), EnumToString(*furthest));
    saveData.CurrentMarket = *furthest;
}

// Going to a market reveals it: a current market bought but not revealed (a save of a game that went there
// before going reveals) would show the market the player stands in as not open yet.
void RevealTheCurrentMarket(SaveData& saveData, const ConfigurationService::MarketMap& configurations) {
    if (!configurations.ContainsKey(saveData.CurrentMarket)) return;
    MarketData& current = *saveData.Markets->At(saveData.CurrentMarket);
    if (!current.IsUnlocked || current.IsRevealed) return;
    engine::Log::Warning("The saved current market {0} is bought but not revealed; it is revealed",
                         EnumToString(saveData.CurrentMarket));
    current.IsRevealed = true;
}

// The game finds a cosmetic record by its key and builds its view model by its id: two records with one id (one of
// them under another key) would stop the game state from building. The key is the item's id.
void MatchItemIdsToKeys(SaveData::CustomizationRecords& items) {
    for (auto& [key, item] : items) {
        if (item->Id == key) continue;
        engine::Log::Warning("The saved cosmetic item {0} had the id {1}; its id is set to {0}", key,
                             item->Id.value_or("none"));
        item->Id = key;
    }
}

}  // namespace

void SaveDataRepair::CheckAndUpdateDataIntegrity(SaveData& saveData) {
    SaveGameService::InitializeMarkets(saveData);
    SaveGameService::InitializeCustomization(saveData);
    MatchItemIdsToKeys(*saveData.CustomizationItems);
    ClampCurrencies(*saveData.Player);
    ClampPlayerTier(*saveData.Player);

    const auto& configurations = ConfigurationService::MarketConfigurations();
    if (!configurations.ContainsKey(saveData.CurrentMarket)) {
        engine::Log::Warning("The saved current market {0} is not configured; the game goes on in {1}",
                             EnumToString(saveData.CurrentMarket), EnumToString(MarketType::FruitOasis));
        saveData.CurrentMarket = MarketType::FruitOasis;
    }

    for (const auto& [type, configuration] : configurations) {
        MarketData& market = *saveData.Markets->At(type);
        ClampRank(market, type);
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
        BuyMarketUnlockedByDefault(market, *configuration, type);
        HoldIncomeTimeToOnePeriod(market, type);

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

        ForEachObject(market, *configuration, [&](UnlockableObjectData& record, MarketIdentity identity) {
            MatchIdentityToKey(record, identity, type);
            ResolveBoughtAndForSale(record, identity, type);
        });
        ClampTiers(*market.AssistantsData, configuration->AssistantsConfigurations, type);
        ClampTiers(*market.GeneratorsData, configuration->GeneratorsConfigurations, type);
        RepairRegisterBalance(*market.CashRegisterData, type);
        RepairShelfStocks(*market.ShelvesData, type);

        ResumeUnlockChains(market, *configuration, type);
        ResumeNextMarketUnlock(saveData, market, *configuration, type);
    }
    OpenABoughtMarket(saveData, configurations);
    RevealTheCurrentMarket(saveData, configurations);
    ResolveTutorialFlags(saveData);
}

}  // namespace game
