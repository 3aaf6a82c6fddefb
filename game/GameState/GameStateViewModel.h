#pragma once
// The one entry to the game state for the whole run: the current market, every market's view model, the
// player, settings, cosmetic items and buffs, the saved tutorial flags with their step operations and events,
// the session count, the forced-ads rule and travelling to another market. It builds itself at its first use,
// after the saved game is loaded; a failure there is raised to every later use. Tests point the configuration
// and the save service at their own data and call Reset() to have it built again.
#include "game/GameState/BuffsViewModel.h"
#include "game/Configuration/MarketConfigurationData.h"
#include "game/Configuration/MarketType.h"
#include "game/GameState/CustomizationItemViewModel.h"
#include "game/GameState/GameStatePlayerViewModel.h"
#include "game/GameState/GameStateSettingsViewModel.h"
#include "game/GameState/MarketStateViewModel.h"
#include "game/SaveGame/SaveData.h"
#include "game/Utils/ObservableVariable.h"
#include "game/Utils/OrderedMap.h"

#include "engine/events/Event.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game {

class GameStateViewModel {
public:
    using MarketViewModels = OrderedMap<game::MarketType, std::shared_ptr<MarketStateViewModel>>;
    using CustomizationItemViewModels = OrderedMap<std::string, std::shared_ptr<CustomizationItemViewModel>>;

    GameStateViewModel() = delete;

    // Raised after the step's flags are written and a save is queued. They outlive every scene and Reset.
    static engine::Event<>& FTUEFinished();
    static engine::Event<>& FTUEUpgradesFinished();
    static engine::Event<>& FTUEMarketsFinished();

    // The market being played; changed only by LoadMarket.
    static ObservableVariable<std::shared_ptr<MarketStateViewModel>>& CurrentMarket();
    static game::GameStatePlayerViewModel& GameStatePlayerViewModel();
    // One per saved market that is configured, in ascending MarketType order.
    static const MarketViewModels& MarketsViewModels();
    // One per saved cosmetic record that names a catalogued hat or skin, in the save's order.
    static const CustomizationItemViewModels& CustomizationItems();
    static GameStateSettingsViewModel& SettingsViewModel();
    static game::BuffsViewModel& BuffsViewModel();

    // The saved flags, read from the live save tree.
    static int32_t SessionCount();
    static bool JoystickFTUEDone();
    static bool UpgradeScreenFTUEInProgress();
    static bool UpgradeScreenFTUEDone();
    static bool MarketsFTUEInProgress();
    static bool MarketsFTUEDone();
    static bool FTUEInProgress();
    // The upgrades step holds the mascot and the register: flagged running and not yet done. A done step still
    // flagged running (a save the repair has not seen) cannot end, so it holds nothing.
    static bool FTUEUpgradesInProgress();
    // Banner and interstitials: never in the first launch, never during the main tutorial.
    static bool ShouldShowForcedAds();

    // The steps write their flags and queue a save. Starting the upgrades step once it is done does nothing (the
    // markets step runs again for every market bought); finishing a step clears its running flag whatever it
    // was, without checking the order of the steps.
    static void StartSession();
    static void StartUpgradeFTUE();
    static void FinishUpgradeFTUE();
    static void StartMarketsFTUE();
    static void FinishMarketsFTUE();
    static void FinishJoystickFTUE();
    static void FinishFTUE();
    // Makes the configured market current, reveals it when it is bought and not revealed yet, and loads its
    // scene; its view model keeps all its other state.
    static void LoadMarket(const MarketConfigurationData& configuration);

    // Forgets the built state (and a failure), so the next use builds again from the current save.
    static void Reset();

private:
    struct Data;
    static Data& State();
    // Builds at the first use; while building, the parts built so far are served.
    static Data& Built();
    static void Build(Data& data);
    static void BuildMarkets(Data& data);
    static void BuildCustomizationItems(Data& data);
    static game::SaveData& LiveSaveData();
    static game::SaveData& Model();
};

}  // namespace game
