#pragma once
// The content tests read the game's own assets/ folder with the real loaders: the configuration service, the
// product and cosmetic assets, the sprite loader and the scene builder.
#include "game/Configuration/ConfigurationService.h"
#include "game/Configuration/MarketConfigurationData.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/SaveGame/MemorySaveStore.h"
#include "game/SaveGame/SaveGameManager.h"
#include "game/SaveGame/SaveGameService.h"
#include "game/Utils/EnumText.h"
#include "harness/TestSave.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game::content {

class ShippedContent : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(NIBBOLT_ASSETS_DIR);
        engine::Resources::ClearCache();
        ConfigurationService::Reset();
    }
    void TearDown() override {
        ForgetTheGame();
        ConfigurationService::Reset();
    }

public:
    // The floor's objects bind to the current market's state: a scene is loaded in a new game played there, with
    // the save scheduler the launch scene leaves behind. Needs the running engine.
    static void PlayNewGameIn(MarketType market) {
        ForgetTheGame();
        engine::GameObject::Create("SaveGameManager")->AddComponent<SaveGameManager>();
        SaveGameService::SetStore(std::make_shared<MemorySaveStore>());
        SaveGameService::Load();
        SaveGameService::SaveData()->CurrentMarket = market;
    }
    // A debug test save as the launch would load it from the preferences store, played in the given market.
    static void PlayTestSaveIn(const std::string& name, MarketType market) {
        ForgetTheGame();
        engine::GameObject::Create("SaveGameManager")->AddComponent<SaveGameManager>();
        testsave::Load(name, market);
    }
    static void ForgetTheGame() { testsave::ForgetTheGame(); }

    static std::vector<const MarketConfigurationData*> Markets() {
        std::vector<const MarketConfigurationData*> markets;
        for (const auto& [type, market] : ConfigurationService::MarketConfigurations()) markets.push_back(market.get());
        return markets;
    }
};

// A sprite name of the content is a path under assets/sprites without its extension ("products/apple"); the
// game draws it with the sprite loader, so the test asks that loader.
inline ::testing::AssertionResult SpriteExists(const std::string& name) {
    if (name.empty()) return ::testing::AssertionFailure() << "no sprite named";
    if (!engine::Sprite::Load(name)) return ::testing::AssertionFailure() << "no sprite '" << name << "'";
    return ::testing::AssertionSuccess();
}

inline std::string Where(const MarketConfigurationData& market, MarketIdentity identity) {
    return market.Name + " " + EnumToString(identity);
}

}  // namespace game::content
