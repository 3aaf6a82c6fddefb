/*
 * Joins the loaded save and the configuration into one set of view models held in a function-local
 * static. Accessors to that set pass through Built(), which runs Build() on first use and
 * afterwards returns the same Data. View models constructed by Build() may call those accessors
 * again, so the building flag and the order of the parts decide what they find. Flag getters read
 * the save tree, while the step operations write to it, queue a save and in some cases raise an
 * event that lives outside Data.
 */
#include "game/GameState/GameStateViewModel.h"

#include "game/Configuration/ConfigurationService.h"
#include "game/GameState/CustomizationHatItemViewModel.h"
#include "game/GameState/CustomizationSkinItemViewModel.h"
#include "game/SaveGame/SaveGameManager.h"
#include "game/SaveGame/SaveGameService.h"
#include "game/Utils/EnumText.h"
#include "game/Utils/Exceptions.h"
#include "game/Utils/SaturatingMath.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace game {

// Assigning a fresh Data clears the flags, the stored failure and the parts in one step, so
// whatever has to be rebuilt after Reset() belongs in here.
struct GameStateViewModel::Data {
    bool built = false;
    bool building = false;
    std::exception_ptr failure;
    std::shared_ptr<game::SaveData> model;
    std::shared_ptr<game::BuffsViewModel> buffs;
    std::shared_ptr<game::GameStatePlayerViewModel> player;
    std::shared_ptr<GameStateSettingsViewModel> settings;
    MarketViewModels markets;
    // Created with Data rather than in Build(), so CurrentMarket() has an object to return even
    // during the build; its value is empty until BuildMarkets() picks a market.
    std::shared_ptr<ObservableVariable<std::shared_ptr<MarketStateViewModel>>> currentMarket =
        std::make_shared<ObservableVariable<std::shared_ptr<MarketStateViewModel>>>();
    CustomizationItemViewModels customizationItems;
};

GameStateViewModel::Data& GameStateViewModel::State() {
    static Data data;
    return data;
}

GameStateViewModel::Data& GameStateViewModel::Built() {
    Data& data = State();
    // Checked before the flags, because a failed build leaves both of them false and would
    // otherwise start over.
    if (data.failure) std::rethrow_exception(data.failure);
    // The building test stops recursion: a view model constructed in Build() that asks for the
    // buffs or the player comes back here and must get the unfinished Data, not a second build.
    if (data.built || data.building) return data;
    data.building = true;
    try {
        Build(data);
    } catch (...) {
        // Drops the half-built parts and the building flag first; an exception stored before this
        // assignment would be lost with them.
        data = Data{};
        data.failure = std::current_exception();
        throw;
    }
    data.building = false;
    data.built = true;
    return data;
}

// References taken from the accessors belong to the old Data, so callers must fetch them again
// afterwards. Subscribers of the tutorial events stay, since those events are not part of Data.
void GameStateViewModel::Reset() { State() = Data{}; }

void GameStateViewModel::Build(Data& data) {
    data.model = SaveGameService::SaveData();
    // Thrown inside Build(), so Built() keeps it: loading the save later does not help until
    // Reset() is called.
    if (!data.model) throw InvalidOperationError("The game state is used before the saved game is loaded");
    // The player and the assistants read the buffs while they are built, the markets read the worn hat.
    data.buffs = std::make_shared<game::BuffsViewModel>();
    data.player = std::make_shared<game::GameStatePlayerViewModel>(data.model->Player,
                                                                   ConfigurationService::PlayerConfiguration());
    data.settings = std::make_shared<GameStateSettingsViewModel>(data.model->Settings);
    BuildMarkets(data);
    BuildCustomizationItems(data);
}

void GameStateViewModel::BuildMarkets(Data& data) {
    std::vector<game::MarketType> types;
    for (const auto& [type, name] : engine::EnumNames<game::MarketType>::table) types.push_back(type);
    // The name table's order is not relied on; this sort is what gives the map its ascending
    // order.
    std::sort(types.begin(), types.end());

    const auto& records = data.model->Markets.value();
    for (game::MarketType type : types) {
        const auto* record = records.Find(type);
        if (!record) continue;
        // A market a later version no longer has keeps its record in the save, without a view model.
        if (!ConfigurationService::MarketConfigurations().ContainsKey(type)) {
            engine::Log::Warning("The saved market {0} is not configured; its record is kept without a view model",
                                 EnumToString(type));
            continue;
        }
        auto viewModel = std::make_shared<MarketStateViewModel>(type, *record);
        data.markets.Add(type, viewModel);
        if (type == data.model->CurrentMarket) data.currentMarket->SetValue(viewModel);
    }

    // Still empty when the saved current market has no record or no configuration. The fallback is
    // written to the save as well, so the next start finds it there; if the fallback has no view
    // model either, the current market stays empty and no save is queued.
    if (data.currentMarket->Value()) return;
    if (const auto* start = data.markets.Find(MarketType::FruitOasis)) {
        engine::Log::Warning("The saved current market {0} has no view model; the game goes on in {1}",
                             EnumToString(data.model->CurrentMarket), EnumToString(MarketType::FruitOasis));
        data.model->CurrentMarket = MarketType::FruitOasis;
        data.currentMarket->SetValue(*start);
        SaveGameManager::Instance()->QueueSave();
    }
}

void GameStateViewModel::BuildCustomizationItems(Data& data) {
    if (!data.model->CustomizationItems) return;
    const auto& hats = ConfigurationService::CustomizationHats();
    const auto& skins = ConfigurationService::CustomizationSkins();
    for (const auto& [key, record] : *data.model->CustomizationItems) {
        // The record's own Id, not the map key, is looked up and becomes the key of the view
        // model.
        const std::string id = record->Id.value_or("");
        if (const auto* hat = hats.Find(id)) {
            data.customizationItems.Add(id, std::make_shared<CustomizationHatItemViewModel>(record, *hat));
        } else if (const auto* skin = skins.Find(id)) {
            data.customizationItems.Add(id, std::make_shared<CustomizationSkinItemViewModel>(record, *skin));
            // The first skin owned by default is worn when nothing (not even "") is.
            if ((*skin)->IsOwnedByDefault && !data.player->CustomizationViewModel().EquippedSkin.Value())
                data.player->EquipSkin(id);
        } else {
            engine::Log::Error("Customization item " + id + " not found in configuration");
        }
    }
}

// ---- members --------------------------------------------------------------------------------------------------

engine::Event<>& GameStateViewModel::FTUEFinished() {
    static engine::Event<> event;
    return event;
}

engine::Event<>& GameStateViewModel::FTUEUpgradesFinished() {
    static engine::Event<> event;
    return event;
}

engine::Event<>& GameStateViewModel::FTUEMarketsFinished() {
    static engine::Event<> event;
    return event;
}

ObservableVariable<std::shared_ptr<MarketStateViewModel>>& GameStateViewModel::CurrentMarket() {
    return *Built().currentMarket;
}

game::GameStatePlayerViewModel& GameStateViewModel::GameStatePlayerViewModel() {
    auto& player = Built().player;
    if (!player) throw InvalidOperationError("The player's state is used before it is built");
    return *player;
}

const GameStateViewModel::MarketViewModels& GameStateViewModel::MarketsViewModels() { return Built().markets; }

const GameStateViewModel::CustomizationItemViewModels& GameStateViewModel::CustomizationItems() {
    return Built().customizationItems;
}

GameStateSettingsViewModel& GameStateViewModel::SettingsViewModel() {
    auto& settings = Built().settings;
    if (!settings) throw InvalidOperationError("The settings are used before they are built");
    return *settings;
}

game::BuffsViewModel& GameStateViewModel::BuffsViewModel() {
    auto& buffs = Built().buffs;
    if (!buffs) throw InvalidOperationError("The buffs are used before they are built");
    return *buffs;
}

// Built() is called for its effect: it builds on first use or rethrows a stored failure. The tree
// is then taken from the service, whereas Model() returns the one captured by the build.
game::SaveData& GameStateViewModel::LiveSaveData() {
    Built();
    const auto& saveData = SaveGameService::SaveData();
    if (!saveData) throw InvalidOperationError("The game state is used before the saved game is loaded");
    return *saveData;
}

game::SaveData& GameStateViewModel::Model() { return *Built().model; }

int32_t GameStateViewModel::SessionCount() { return LiveSaveData().SessionCount; }
bool GameStateViewModel::JoystickFTUEDone() { return LiveSaveData().JoystickFTUEDone; }
bool GameStateViewModel::UpgradeScreenFTUEInProgress() { return LiveSaveData().UpgradeScreenFTUEInProgress; }
bool GameStateViewModel::UpgradeScreenFTUEDone() { return LiveSaveData().UpgradeScreenFTUEDone; }
bool GameStateViewModel::MarketsFTUEInProgress() { return LiveSaveData().MarketsFTUEInProgress; }
bool GameStateViewModel::MarketsFTUEDone() { return LiveSaveData().MarketsFTUEDone; }
bool GameStateViewModel::FTUEInProgress() { return LiveSaveData().FTUEInProgress; }
bool GameStateViewModel::FTUEUpgradesInProgress() {
    const auto& saveData = LiveSaveData();
    return saveData.UpgradeScreenFTUEInProgress && !saveData.UpgradeScreenFTUEDone;
}

// With a saved count of 1 the answer is false; with 2 it is true as long as the main tutorial's
// flag is cleared.
bool GameStateViewModel::ShouldShowForcedAds() { return !FTUEInProgress() && SessionCount() > 1; }

// ---- operations -----------------------------------------------------------------------------------------------

void GameStateViewModel::StartSession() {
    auto& model = Model();
    // Saturating, because a wrapped count would turn negative and make ShouldShowForcedAds()
    // answer false.
    model.SessionCount = SaturatingAdd(model.SessionCount, 1);
    SaveGameManager::Instance()->QueueSave();
}

void GameStateViewModel::StartUpgradeFTUE() {
    auto& model = Model();
    if (model.UpgradeScreenFTUEDone) return;
    model.UpgradeScreenFTUEInProgress = true;
    SaveGameManager::Instance()->QueueSave();
}

void GameStateViewModel::FinishUpgradeFTUE() {
    auto& model = Model();
    model.UpgradeScreenFTUEInProgress = false;
    model.UpgradeScreenFTUEDone = true;
    SaveGameManager::Instance()->QueueSave();
    FTUEUpgradesFinished().Raise();
}

void GameStateViewModel::StartMarketsFTUE() {
    // Unlike the upgrades step, it runs again for every next market bought: its button ends it each time.
    Model().MarketsFTUEInProgress = true;
    SaveGameManager::Instance()->QueueSave();
}

void GameStateViewModel::FinishMarketsFTUE() {
    auto& model = Model();
    // Both flags can be true at once during a repeated run, because starting the step does not
    // clear MarketsFTUEDone.
    model.MarketsFTUEInProgress = false;
    model.MarketsFTUEDone = true;
    SaveGameManager::Instance()->QueueSave();
    FTUEMarketsFinished().Raise();
}

void GameStateViewModel::FinishJoystickFTUE() {
    Model().JoystickFTUEDone = true;
    SaveGameManager::Instance()->QueueSave();
}

void GameStateViewModel::FinishFTUE() {
    // This step writes no separate done flag: clearing this one is its whole record, and it also
    // lifts the tutorial's block on forced ads.
    Model().FTUEInProgress = false;
    SaveGameManager::Instance()->QueueSave();
    FTUEFinished().Raise();
}

// Only the market type is read from the argument; the scene comes from the service's own
// configuration of that type. The scene is loaded last, once the current market, the reveal and
// the saved type are in place, so code started by the new scene finds the new market.
void GameStateViewModel::LoadMarket(const MarketConfigurationData& configuration) {
    auto& data = Built();
    const game::MarketType type = configuration.MarketType;
    const auto& market = data.markets.At(type);
    data.currentMarket->SetValue(market);
    // The market the player stands in is open to them, whether they pressed its reveal or went straight there.
    if (market->AwaitsReveal()) market->Reveal();
    data.model->CurrentMarket = type;
    SaveGameManager::Instance()->QueueSave();
    engine::Engine::Current().LoadScene(ConfigurationService::GetMarketConfiguration(type)->Scene);
}

}  // namespace game
