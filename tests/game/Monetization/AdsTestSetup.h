#pragma once
// What the ad tests share: a game on the "viewmodels" fixture configuration whose saved session count and
// tutorial flag a test sets, the save scheduler, scripted fly-ins, and a market scene made of the shipped ad
// prefabs (the four managers under the scene's services, the money button and the timed interstitial on a
// canvas). The scene can be loaded again, as travelling does. The ad service is the engine's scripted one.
#include "game/Monetization/AdsManager.h"
#include "game/Monetization/BannerAdManager.h"
#include "game/Monetization/InterstitialAdsManager.h"
#include "game/Monetization/RewardVideoManager.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/GameState/ScriptedServices.h"
#include "game/SaveGame/SaveGameManager.h"
#include "game/SaveGame/SaveGameTestSetup.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/ads/AdService.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace game {

class AdsTestSetup : public SaveGameTestSetup {
protected:
    static constexpr const char* Scene = "AdMarket";

    AdsTestSetup() : SaveGameTestSetup("viewmodels") {
        engine::Log::SetStderrEnabled(false);
        GameStateViewModel::Reset();
        SaveGameService::Load();  // reads the fixture configuration while its root is current
        // The prefabs are the shipped ones.
        _harness.emplace(NIBBOLT_ASSETS_DIR);
        H().Engine().SetSceneLoader([](engine::Engine&, const std::string& name) {
            engine::SceneBuilder::Build(engine::Json::parse(MarketScene), name);
        });
        engine::GameObject::Create("SaveGameManager")->AddComponent<SaveGameManager>();
    }
    ~AdsTestSetup() override {
        _harness.reset();
        GameStateViewModel::Reset();
        engine::Application::OverridePlatform(std::nullopt);
        engine::Log::SetStderrEnabled(true);
    }

    harness::Harness& H() { return *_harness; }
    engine::AdService& Service() { return H().Engine().System<engine::AdService>(); }
    static SaveData& Saved() { return *SaveGameService::SaveData(); }
    static GameStatePlayerViewModel& Player() { return GameStateViewModel::GameStatePlayerViewModel(); }

    // The saved session count (after the launch counted this one) and whether the main tutorial runs.
    static void PlaySession(int32_t sessionCount, bool tutorialRunning) {
        Saved().SessionCount = sessionCount;
        Saved().FTUEInProgress = tutorialRunning;
    }
    // Loads the market scene and runs frames until the service's answers to its start are in.
    void LoadMarket(int frames = 4) {
        H().LoadScene(Scene);
        H().Step(frames);
    }

    // The ad units the service was asked about with this kind of request, in order.
    std::vector<std::string> Requests(engine::AdRequest kind) {
        std::vector<std::string> units;
        for (const engine::AdCall& call : Service().Calls())
            if (call.request == kind) units.push_back(call.argument);
        return units;
    }
    size_t LogCount(const std::string& line) {
        const auto& records = H().Log().Records();
        return static_cast<size_t>(
            std::count_if(records.begin(), records.end(), [&](const auto& r) { return r.message == line; }));
    }

    ScriptedFlyIns flyIns;

private:
    static constexpr const char* MarketScene = R"({"objects": [
      {"id": 1, "name": "MarketServices"},
      {"id": 2, "prefab": "AdManagers", "name": "AdManagers", "parent": 1},
      {"id": 3, "name": "MarketUI", "components": [{"type": "Canvas"}]},
      {"id": 4, "prefab": "RewardedMoneyButton", "name": "RewardedMoneyButton", "parent": 3},
      {"id": 5, "prefab": "TimedInterstitial", "name": "TimedInterstitial", "parent": 3}
    ]})";

    std::optional<harness::Harness> _harness;
};

}  // namespace game
