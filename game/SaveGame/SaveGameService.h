#pragma once
// Owns the one tree of save records for the whole run: loads it at launch (or makes a new game), has a loaded
// tree repaired against the configuration, makes the record of a market at a rank, and writes the whole tree
// under "SavedGame". A saved text that cannot be read, or lacks the player, the settings or the markets, is kept
// aside under "SavedGame.unreadable" and a new game starts. Errors of the configuration are not caught: the
// game cannot run without it.
#include "game/Configuration/MarketConfigurationData.h"
#include "game/SaveGame/MarketData.h"
#include "game/SaveGame/SaveData.h"
#include "game/SaveGame/SaveStore.h"

#include <cstdint>
#include <memory>

namespace game {

class SaveGameService {
public:
    static constexpr const char* SavedGameKey = "SavedGame";
    static constexpr const char* UnreadableSavedGameKey = "SavedGame.unreadable";

    // The current tree; none before Load.
    static const std::shared_ptr<game::SaveData>& SaveData();
    // Replaces the current tree (the debug test saves).
    static void SetSaveData(std::shared_ptr<game::SaveData> saveData);

    // Once, at launch. The first use of the configuration happens here.
    static void Load();
    // Writes the current tree at once.
    static void Save();
    static std::shared_ptr<MarketData> CreateMarketData(const MarketConfigurationData& marketConfig, int32_t marketRank);

    // The store the text lives in; it must be set before Load or Save.
    static void SetStore(std::shared_ptr<SaveStore> store);
    // Forgets the current tree (tests).
    static void Reset();

private:
    friend class SaveDataRepair;

    static SaveStore& Store();
    static std::shared_ptr<game::SaveData> Initialize();
    static void InitializeMarkets(game::SaveData& saveData);
    static void InitializeCustomization(game::SaveData& saveData);
    static int32_t GetInitialCashRegisterMoney(const MarketConfigurationData& marketConfig, int32_t marketRank);
    static std::shared_ptr<MarketCashRegisterData> CreateCashRegister(const MarketConfigurationData& marketConfig,
                                                                      int32_t marketRank);
    static std::shared_ptr<MarketShelfData> CreateShelf(MarketIdentity identity,
                                                        const MarketShelfConfiguration& configuration, int32_t rank);
    static std::shared_ptr<MarketGeneratorData> CreateGenerator(MarketIdentity identity,
                                                                const MarketGeneratorConfiguration& configuration,
                                                                int32_t rank);
    static std::shared_ptr<MarketAssistantData> CreateAssistant(MarketIdentity identity,
                                                                const MarketAssistantConfiguration& configuration,
                                                                int32_t rank);
    static std::shared_ptr<UnlockableObjectData> CreateNextMarketNode(const MarketConfigurationData& nextMarket,
                                                                      int32_t rank);
};

}  // namespace game
