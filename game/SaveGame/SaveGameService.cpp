/*
 * Keeps the current save tree and its store in one shared state, and builds new records out of the
 * configuration. Load reads the text, checks its sections, has the tree repaired, makes it current
 * and writes it back; absent or unreadable text leads to Initialize instead. Initialize fills
 * player and settings, then lets InitializeMarkets and InitializeCustomization add a record for
 * each configured entry. Those two steps only add what is missing or refresh ownership, so they
 * also work on a tree that already has records. SetStore has to come before Load and Save, and a
 * tree has to exist before Save.
 */
#include "game/SaveGame/SaveGameService.h"

#include "game/Configuration/ConfigurationService.h"
#include "game/Configuration/AdsCost.h"
#include "game/SaveGame/SaveDataRepair.h"
#include "game/SaveGame/SaveDataSerializer.h"
#include "game/Utils/Exceptions.h"
#include "game/Utils/SaturatingMath.h"

#include "engine/base/Log.h"

#include <utility>

namespace game {

namespace {

struct ServiceState {
    std::shared_ptr<SaveData> saveData;
    std::shared_ptr<SaveStore> store;
};

// A function-local static is built on first use, so a call made during another file's static
// initialization still finds it constructed.
ServiceState& State() {
    static ServiceState state;
    return state;
}

// Shared by shelves, generators and assistants. The debt grows linearly with the rank: a price of
// 50 at rank 3 leaves 150 to pay. IsUnlocked is not set here, so even an object priced 0 keeps the
// record's default and merely owes nothing.
template <class Record>
std::shared_ptr<Record> CreateObject(MarketIdentity identity, const MarketUnlockableObjectConfiguration& configuration,
                                     int32_t rank) {
    auto record = std::make_shared<Record>();
    record->MarketIdentity = identity;
    record->IsUnlockable = configuration.IsUnlockable;
    record->UnlockMoneyLeft = SaturatingMultiply(configuration.UnlockPrice, rank);
    return record;
}

// A saved text the reader accepted may still lack what every later step needs.
void RequireSections(const SaveData& saveData) {
    // Thrown as FormatError so that Load's catch treats a missing section like text that cannot be
    // parsed. CustomizationItems is not demanded, since InitializeCustomization creates that
    // dictionary when it is absent.
    if (!saveData.Player) throw FormatError("SavedGame: the document has no Player");
    if (!saveData.Settings) throw FormatError("SavedGame: the document has no Settings");
    if (!saveData.Markets) throw FormatError("SavedGame: the document has no Markets");
}

// Hats and skins share one dictionary, so an id present in both catalogues has a single record.
// Records whose id has left the catalogue are not removed.
template <class Item>
void AddOrRefreshItems(SaveData::CustomizationRecords& records,
                       const OrderedMap<std::string, std::shared_ptr<const Item>>& catalogue) {
    for (const auto& [id, item] : catalogue) {
        auto* record = records.Find(id);
        if (!record) {
            auto created = std::make_shared<CustomizationItemData>();
            created->Id = id;
            records.Add(id, std::move(created));
            continue;
        }
        // An item whose price in ads was lowered below the progress already made is owned now.
        auto adsCost = std::dynamic_pointer_cast<const AdsCost>(item->Cost);
        // The cast gives null for an item with another kind of cost, which is then left alone.
        // With 3 ads watched and the price lowered from 5 to 3, 3 >= 3 makes the item owned.
        // Ownership is only ever granted here: raising the price later takes nothing back.
        if (!(*record)->IsOwned && adsCost) (*record)->IsOwned = (*record)->CurrentProgress >= adsCost->Amount;
    }
}

}  // namespace

// Returns a reference to the stored pointer, so a caller that keeps the reference sees a later
// replacement, while one that copies the pointer holds on to the old tree.
const std::shared_ptr<SaveData>& SaveGameService::SaveData() { return State().saveData; }

// Installs the tree as given, without repairing or writing it.
void SaveGameService::SetSaveData(std::shared_ptr<game::SaveData> saveData) { State().saveData = std::move(saveData); }

void SaveGameService::SetStore(std::shared_ptr<SaveStore> store) { State().store = std::move(store); }

// The store stays set, so Load can follow directly.
void SaveGameService::Reset() { State().saveData.reset(); }

SaveStore& SaveGameService::Store() {
    if (!State().store) throw InvalidOperationError("SaveGameService has no store to keep the saved game in");
    return *State().store;
}

void SaveGameService::Load() {
    SaveStore& store = Store();
    std::optional<std::string> text = store.TryGetString(SavedGameKey);
    // Absent and empty text both mean a new game. The new tree is not written here; it reaches the
    // store with the next Save.
    if (!text || text->empty()) {
        State().saveData = Initialize();
        return;
    }

    // Read and repair a tree of our own; it becomes current, and is written, only when that worked.
    std::shared_ptr<game::SaveData> loaded;
    // Only reading and the section check are covered. An exception from the repair further down
    // leaves Load before the current tree is replaced and before Save overwrites the stored text.
    try {
        loaded = SaveDataSerializer::Read(*text);
        RequireSections(*loaded);
    } catch (const FormatError& e) {
        // The copy must be stored before the new game's first Save replaces the text under
        // SavedGameKey. A later unreadable text overwrites an earlier copy, as there is one key
        // for it.
        store.SetString(UnreadableSavedGameKey, *text);
        store.Save();
        engine::Log::Error("The saved game could not be read; it was kept aside under \"{0}\" and a new game starts: "
                           "{1}",
                           UnreadableSavedGameKey, e.what());
        State().saveData = Initialize();
        return;
    }
    SaveDataRepair::CheckAndUpdateDataIntegrity(*loaded);
    // Save writes whatever State() holds, so the repaired tree has to be moved there first.
    State().saveData = std::move(loaded);
    Save();
}

void SaveGameService::Save() {
    const auto& saveData = State().saveData;
    if (!saveData) throw InvalidOperationError("There is no saved game to write before it is loaded");
    SaveStore& store = Store();
    engine::Log::Info("Saving game...");
    // The tree is serialized before SetString is entered, so an exception while writing the JSON
    // leaves the stored text as it was.
    store.SetString(SavedGameKey, SaveDataSerializer::Write(*saveData));
    store.Save();
}

// Returns the new tree without making it current; Load does that.
std::shared_ptr<SaveData> SaveGameService::Initialize() {
    auto saveData = std::make_shared<game::SaveData>();
    saveData->UpgradeScreenFTUEInProgress = false;
    saveData->FTUEInProgress = true;
    saveData->CurrentMarket = MarketType::FruitOasis;

    // Enough for the register, the first generator, the first shelf and the mascot's first upgrade.
    const auto& start = *ConfigurationService::GetMarketConfiguration(saveData->CurrentMarket);
    // Prices are taken unmultiplied because a new market starts at rank 1. With prices 10, 20 and
    // 30 and a first upgrade costing 40, the player starts with 100. The starting market must
    // configure GENERATOR_A_1 and SHELF_1, and the upgrade table needs an entry.
    int32_t money = start.CashRegisterConfiguration.UnlockPrice;
    money = SaturatingAdd(money, start.GeneratorsConfigurations.At(MarketIdentity::GENERATOR_A_1).UnlockPrice);
    money = SaturatingAdd(money, start.ShelvesConfigurations.At(MarketIdentity::SHELF_1).UnlockPrice);
    money = SaturatingAdd(money, ConfigurationService::PlayerConfiguration().UpgradeTierCosts.at(0));

    saveData->Player = std::make_shared<PlayerData>();
    saveData->Player->CurrentMoney = money;

    saveData->Settings = std::make_shared<SettingsData>();
    saveData->Settings->VibrationEnabled = true;
    saveData->Settings->SoundEffectsEnabled = true;
    saveData->Settings->MusicEnabled = true;

    saveData->Markets.emplace();
    InitializeMarkets(*saveData);
    InitializeCustomization(*saveData);
    return saveData;
}

// Adds markets at rank 1 only where the key is absent; an existing record keeps its rank and
// progress.
void SaveGameService::InitializeMarkets(game::SaveData& saveData) {
    if (!saveData.Markets) saveData.Markets.emplace();
    for (const auto& [type, configuration] : ConfigurationService::MarketConfigurations())
        if (!saveData.Markets->ContainsKey(type)) saveData.Markets->Add(type, CreateMarketData(*configuration, 1));
}

void SaveGameService::InitializeCustomization(game::SaveData& saveData) {
    if (!saveData.CustomizationItems) saveData.CustomizationItems.emplace();
    AddOrRefreshItems(*saveData.CustomizationItems, ConfigurationService::CustomizationHats());
    AddOrRefreshItems(*saveData.CustomizationItems, ConfigurationService::CustomizationSkins());
}

// Every price in the new record is scaled by the same rank, and the first income is due one full
// period from now.
std::shared_ptr<MarketData> SaveGameService::CreateMarketData(const MarketConfigurationData& marketConfig,
                                                              int32_t marketRank) {
    auto market = std::make_shared<MarketData>();
    market->CurrentRank = marketRank;
    // Without a next market the node stays null. It is created at any rank, although
    // NextMarketUnlock shows it only below rank 2.
    if (marketConfig.NextMarket) market->NextMarketData = CreateNextMarketNode(*marketConfig.NextMarket, marketRank);
    market->NextTimeToCollectIncome = DateTime::Now().AddHours(ConfigurationService::HoursToCollectMarketsIncome);
    market->IsUnlocked = marketConfig.IsUnlockedByDefault;
    market->IsRevealed = marketConfig.IsUnlockedByDefault;
    market->CashRegisterData = CreateCashRegister(marketConfig, marketRank);
    for (const auto& [identity, shelf] : marketConfig.ShelvesConfigurations)
        market->ShelvesData->Add(identity, CreateShelf(identity, shelf, market->CurrentRank));
    for (const auto& [identity, generator] : marketConfig.GeneratorsConfigurations)
        market->GeneratorsData->Add(identity, CreateGenerator(identity, generator, market->CurrentRank));
    for (const auto& [identity, assistant] : marketConfig.AssistantsConfigurations)
        market->AssistantsData->Add(identity, CreateAssistant(identity, assistant, market->CurrentRank));
    return market;
}

// A register unlocked by default is never also for sale and starts with money in it; any other
// starts empty and follows the configuration's IsUnlockable.
std::shared_ptr<MarketCashRegisterData> SaveGameService::CreateCashRegister(const MarketConfigurationData& marketConfig,
                                                                            int32_t marketRank) {
    const auto& configuration = marketConfig.CashRegisterConfiguration;
    auto cashRegister = std::make_shared<MarketCashRegisterData>();
    cashRegister->MarketIdentity = MarketIdentity::CASHREGISTER;
    cashRegister->IsUnlocked = configuration.UnlockedByDefault;
    cashRegister->IsUnlockable = configuration.UnlockedByDefault ? false : configuration.IsUnlockable;
    cashRegister->UnlockMoneyLeft = SaturatingMultiply(configuration.UnlockPrice, marketRank);
    cashRegister->CurrentMoney =
        configuration.UnlockedByDefault ? GetInitialCashRegisterMoney(marketConfig, marketRank) : 0;
    return cashRegister;
}

// The debt comes from the next market's price but the current market's rank: a price of 500 at
// rank 2 owes 1000.
std::shared_ptr<UnlockableObjectData> SaveGameService::CreateNextMarketNode(const MarketConfigurationData& nextMarket,
                                                                            int32_t rank) {
    auto node = std::make_shared<UnlockableObjectData>();
    node->MarketIdentity = MarketIdentity::NEXT_MARKET;
    node->UnlockMoneyLeft = SaturatingMultiply(rank, nextMarket.UnlockPrice);
    return node;
}

// Gives enough to buy the first shelf and the first generator at this rank: prices 20 and 30 at
// rank 2 make 100. "First" is the configuration's own order, so reordering its entries can change
// the starting money. The check comes first because EntryAt(0) needs an entry.
int32_t SaveGameService::GetInitialCashRegisterMoney(const MarketConfigurationData& marketConfig, int32_t marketRank) {
    if (marketConfig.ShelvesConfigurations.Empty() || marketConfig.GeneratorsConfigurations.Empty())
        throw ConfigurationError("Market: " + marketConfig.Name +
                                 " - a cash register unlocked by default needs a shelf and a generator");
    int32_t firstObjects = SaturatingAdd(marketConfig.ShelvesConfigurations.EntryAt(0).second.UnlockPrice,
                                         marketConfig.GeneratorsConfigurations.EntryAt(0).second.UnlockPrice);
    return SaturatingMultiply(marketRank, firstObjects);
}

// This and the two functions below differ only in the record type; members particular to a kind
// keep their defaults.
std::shared_ptr<MarketShelfData> SaveGameService::CreateShelf(MarketIdentity identity,
                                                              const MarketShelfConfiguration& configuration,
                                                              int32_t rank) {
    return CreateObject<MarketShelfData>(identity, configuration, rank);
}

std::shared_ptr<MarketGeneratorData> SaveGameService::CreateGenerator(MarketIdentity identity,
                                                                      const MarketGeneratorConfiguration& configuration,
                                                                      int32_t rank) {
    return CreateObject<MarketGeneratorData>(identity, configuration, rank);
}

std::shared_ptr<MarketAssistantData> SaveGameService::CreateAssistant(MarketIdentity identity,
                                                                      const MarketAssistantConfiguration& configuration,
                                                                      int32_t rank) {
    return CreateObject<MarketAssistantData>(identity, configuration, rank);
}

}  // namespace game
