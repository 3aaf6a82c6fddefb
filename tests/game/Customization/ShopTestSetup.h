#pragma once
// What the shop's tests share: the "shop" fixture content (four hats: straw owned by default, cap for 500 money,
// crown for 3 ads, halo for 40 gems; two skins: classic owned by default, fox for 90 gems), a new game in an
// in-memory store whose records a test changes before the scene is built, the save scheduler, rewarded ads the
// test answers, and the fixture scene: three grids (hats, skins, both kinds) behind a tab bar.
#include "game/Configuration/ConfigurationService.h"
#include "game/Customization/CustomizationItemView.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/GameState/ScriptedServices.h"
#include "game/SaveGame/MemorySaveStore.h"
#include "game/SaveGame/SaveGameManager.h"
#include "game/SaveGame/SaveGameService.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class ShopTestSetup : public ::testing::Test {
protected:
    ShopTestSetup() {
        engine::Log::SetStderrEnabled(false);
        ResetGameState();
        SaveGameService::SetStore(_store);
        SaveGameService::Load();
        // Kept across scene loads, as the launch scene leaves it.
        engine::GameObject::Create("SaveGameManager")->AddComponent<SaveGameManager>();
    }
    ~ShopTestSetup() override {
        _harness.reset();
        ResetGameState();
        SaveGameService::SetStore(nullptr);
        engine::Log::SetStderrEnabled(true);
    }

    static SaveData& Saved() { return *SaveGameService::SaveData(); }
    static GameStatePlayerViewModel& Player() { return GameStateViewModel::GameStatePlayerViewModel(); }

    // Builds the scene and runs its first frame.
    void OpenShop() {
        h.LoadScene("Shop");
        h.Step();
    }

    // The tiles of a grid ("Hats", "Skins", "All") in their order.
    std::vector<CustomizationItemView*> Tiles(const std::string& grid) const {
        std::vector<CustomizationItemView*> tiles;
        for (engine::Transform* child : h.Find("Canvas/" + grid)->transform()->Children())
            if (auto* tile = child->gameObject()->GetComponent<CustomizationItemView>()) tiles.push_back(tile);
        return tiles;
    }
    std::vector<std::string> Ids(const std::string& grid) const {
        std::vector<std::string> ids;
        for (CustomizationItemView* tile : Tiles(grid)) ids.push_back(tile->ViewModel->Id());
        return ids;
    }
    CustomizationItemView* Tile(const std::string& grid, const std::string& id) const {
        for (CustomizationItemView* tile : Tiles(grid))
            if (tile->ViewModel->Id() == id) return tile;
        ADD_FAILURE() << "no tile for " << id << " in " << grid;
        return nullptr;
    }
    static bool Worn(const CustomizationItemView* tile) { return tile->equippedObject->ActiveSelf(); }
    static bool PriceShown(const CustomizationItemView* tile) {
        return tile->currencyCostView->gameObject()->ActiveSelf() ||
               tile->rewardedVideoCostView->gameObject()->ActiveSelf();
    }
    void Click(CustomizationItemView* tile) {
        tile->btn->onClick.Invoke();
        h.Step();
    }

private:
    std::optional<harness::Harness> _harness;

protected:
    harness::Harness& h = _harness.emplace(NIBBOLT_TEST_FIXTURES "/shop");
    ScriptedAds ads;
    AnalyticsRecorder analytics;

private:
    static void ResetGameState() {
        GameStateViewModel::Reset();
        SaveGameService::Reset();
        ConfigurationService::Reset();
    }

    std::shared_ptr<MemorySaveStore> _store = std::make_shared<MemorySaveStore>();
};

}  // namespace game
