#pragma once
// The market scenes' interface prefab on its own, over a new game in an in-memory store: the tutorial's flags
// and the saved records are set by a test before the scene is built.
#include "game/FTUE/FTUETestSetup.h"
#include "game/UI/MarketsScreenAtStart.h"
#include "game/GameState/MarketStateViewModel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <string>

namespace game {

class MarketUITestSetup : public FTUETestSetup {
protected:
    // The save scheduler the launch scene leaves behind (kept across scene loads).
    MarketUITestSetup() { engine::GameObject::Create("SaveGameManager")->AddComponent<SaveGameManager>(); }

    // Every tutorial step done: the player plays freely.
    static void FinishEveryStepInSave() {
        Saved().JoystickFTUEDone = true;
        Saved().FTUEInProgress = false;
        Saved().UpgradeScreenFTUEDone = true;
        Saved().MarketsFTUEDone = true;
    }

    // Builds the interface and runs its first frame.
    void BuildMarketUI() {
        engine::SceneBuilder::Build(engine::Json::parse(R"({"objects": [{"id": 1, "prefab": "MarketUI"}]})"),
                                    "MarketUI test scene");
        h.Step();
        CloseMarketsScreen(h);
    }

    static MarketStateViewModel& Market(MarketType type) { return *GameStateViewModel::MarketsViewModels().At(type); }
    static MarketStateViewModel& CurrentMarket() { return *GameStateViewModel::CurrentMarket().Value(); }

    // A press through the pointer where the button is now: the column of buff buttons closes up when one of
    // them is shown or hidden, and is laid out again only when drawn.
    void Press(const std::string& path) {
        h.Engine().System<engine::UiSystem>().RefreshLayout();
        Click(path);
    }

    engine::Button* ButtonAt(const std::string& path) const { return Find(path)->GetComponent<engine::Button>(); }
    // Shown on screen: its own switch and every parent's.
    bool Visible(const std::string& path) const { return Find(path)->ActiveInHierarchy(); }
    std::string TextOf(const std::string& path) const { return Find(path)->GetComponent<engine::Text>()->text; }
};

}  // namespace game
