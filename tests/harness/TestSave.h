#pragma once
// The debug test saves (assets/testsaves/) read as the launch would read them from the preferences store, for the
// tests and the benchmarks alike.
#include "game/Configuration/MarketType.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/SaveGame/MemorySaveStore.h"
#include "game/SaveGame/SaveGameService.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace game::testsave {

// Loads the named save and makes the given market the current one.
inline void Load(const std::string& name, MarketType market) {
    std::ifstream in(std::string(NIBBOLT_ASSETS_DIR) + "/testsaves/" + name + ".json");
    std::stringstream document;
    document << in.rdbuf();
    auto store = std::make_shared<MemorySaveStore>();
    store->SetString(SaveGameService::SavedGameKey, document.str());
    SaveGameService::SetStore(store);
    SaveGameService::Load();
    SaveGameService::SaveData()->CurrentMarket = market;
}

// Drops the loaded game and its store.
inline void ForgetTheGame() {
    GameStateViewModel::Reset();
    SaveGameService::Reset();
    SaveGameService::SetStore(nullptr);
}

}  // namespace game::testsave
