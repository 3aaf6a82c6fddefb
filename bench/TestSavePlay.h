#pragma once
// The benchmarks play the debug test saves as the launch would load them from the preferences store, in a market
// scene started the way the launch leaves the game: with the save scheduler kept across loads.
#include "game/Configuration/MarketType.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/SaveGame/MemorySaveStore.h"
#include "game/SaveGame/SaveGameManager.h"
#include "game/SaveGame/SaveGameService.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace game::bench {

inline void PlayTestSaveIn(const std::string& name, MarketType market) {
    engine::Resources::SetRoot(NIBBOLT_ASSETS_DIR);
    std::ifstream in(std::string(NIBBOLT_ASSETS_DIR) + "/testsaves/" + name + ".json");
    std::stringstream document;
    document << in.rdbuf();
    auto store = std::make_shared<MemorySaveStore>();
    store->SetString(SaveGameService::SavedGameKey, document.str());
    SaveGameService::SetStore(store);
    SaveGameService::Load();
    SaveGameService::SaveData()->CurrentMarket = market;
}

inline void LoadScene(engine::Engine& engine, const std::string& scene) {
    engine.SetSceneLoader(engine::SceneBuilder::LoadSceneFromAssets);
    engine::GameObject* scheduler = engine.CreateGameObject("SaveGameManager");
    scheduler->AddComponent<SaveGameManager>();
    engine.DontDestroyOnLoad(scheduler);
    engine.LoadSceneNow(scene);
}

inline void ForgetTheGame() {
    GameStateViewModel::Reset();
    SaveGameService::Reset();
    SaveGameService::SetStore(nullptr);
}

}  // namespace game::bench
