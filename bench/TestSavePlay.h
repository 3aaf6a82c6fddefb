#pragma once
// The benchmarks play the debug test saves as the launch would load them from the preferences store, in a market
// scene started the way the launch leaves the game: with the save scheduler kept across loads.
#include "game/SaveGame/SaveGameManager.h"
#include "tests/harness/TestSave.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <string>

namespace game::bench {

inline void PlayTestSaveIn(const std::string& name, MarketType market) {
    engine::Resources::SetRoot(NIBBOLT_ASSETS_DIR);
    testsave::Load(name, market);
}

inline void LoadScene(engine::Engine& engine, const std::string& scene) {
    engine.SetSceneLoader(engine::SceneBuilder::LoadSceneFromAssets);
    engine::GameObject* scheduler = engine.CreateGameObject("SaveGameManager");
    scheduler->AddComponent<SaveGameManager>();
    engine.DontDestroyOnLoad(scheduler);
    engine.LoadSceneNow(scene);
}

inline void ForgetTheGame() { testsave::ForgetTheGame(); }

}  // namespace game::bench
