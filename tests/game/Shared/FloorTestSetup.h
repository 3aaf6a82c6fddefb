#pragma once
// What the floor tests share: a harness on the "floor" fixture content (a two-market configuration, product
// kinds and small scenes of floor objects), an in-memory save store and the game's static state reset around
// every test. A test may change the loaded save before the first use of the state model, then loads a scene;
// the scene's start steps run in the first Step.
#include "game/Configuration/ConfigurationService.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/SaveGame/MemorySaveStore.h"
#include "game/SaveGame/SaveGameService.h"

#include "engine/base/Log.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace game {

class FloorTestSetup : public ::testing::Test {
protected:
    FloorTestSetup() {
        engine::Log::SetStderrEnabled(false);
        _harness.emplace(NIBBOLT_TEST_FIXTURES "/floor");
        ResetGameState();
        SaveGameService::SetStore(_store);
    }
    ~FloorTestSetup() override {
        _harness.reset();
        ResetGameState();
        engine::Log::SetStderrEnabled(true);
    }

    harness::Harness& H() { return *_harness; }

    // A new game, or the stored document when one is given.
    SaveData& LoadSave(const std::optional<std::string>& document = std::nullopt) {
        if (document) _store->SetString(SaveGameService::SavedGameKey, *document);
        SaveGameService::Load();
        return *SaveGameService::SaveData();
    }
    // Loads a new game unless a save was loaded, then the scene.
    void LoadScene(const std::string& name) {
        if (!SaveGameService::SaveData()) LoadSave();
        H().LoadScene(name);
    }

    template <class T>
    T* Get(const std::string& path) {
        engine::GameObject* go = H().Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }

    std::shared_ptr<MemorySaveStore> _store = std::make_shared<MemorySaveStore>();

private:
    static void ResetGameState() {
        GameStateViewModel::Reset();
        SaveGameService::Reset();
        SaveGameService::SetStore(nullptr);
        ConfigurationService::Reset();
    }

    std::optional<harness::Harness> _harness;
};

}  // namespace game
