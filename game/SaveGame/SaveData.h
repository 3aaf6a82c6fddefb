#pragma once
// The root of the saved game: one tree of plain records, written whole as one JSON document under the
// preferences key "SavedGame" (SaveDataSerializer has the exact form).
#include "game/Configuration/MarketType.h"
#include "game/SaveGame/CustomizationItemData.h"
#include "game/SaveGame/MarketData.h"
#include "game/SaveGame/PlayerData.h"
#include "game/SaveGame/SettingsData.h"
#include "game/Utils/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace game {

struct SaveData {
    using MarketRecords = OrderedMap<MarketType, std::shared_ptr<MarketData>>;
    using CustomizationRecords = OrderedMap<std::string, std::shared_ptr<CustomizationItemData>>;

    // Launches of the game.
    int32_t SessionCount = 0;
    bool JoystickFTUEDone = false;
    bool UpgradeScreenFTUEInProgress = false;
    bool UpgradeScreenFTUEDone = false;
    bool MarketsFTUEInProgress = false;
    bool MarketsFTUEDone = false;
    // The main tutorial runs.
    bool FTUEInProgress = false;
    MarketType CurrentMarket = MarketType::BASE;
    std::shared_ptr<PlayerData> Player;
    std::optional<MarketRecords> Markets;
    std::shared_ptr<SettingsData> Settings;
    // By item id.
    std::optional<CustomizationRecords> CustomizationItems;
};

}  // namespace game
