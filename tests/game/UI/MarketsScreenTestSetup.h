#pragma once
// What the markets screen's and the promotion dialog's tests share: a shipped market scene played from a debug
// test save (its records changed before the scene is built), scripted ads and fly-ins, and the screen's rows.
#include "game/Content/ShippedContent.h"
#include "game/GameState/ScriptedServices.h"
#include "game/UI/MarketPopupRowView.h"
#include "game/UI/MarketsPopupScreenView.h"
#include "game/UI/MenuManager.h"
#include "game/UI/PromoteMarketScreenView.h"
#include "game/Utils/EnumText.h"

#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace game {

class MarketsScreenTestSetup : public content::ShippedContent {
protected:
    // Every tutorial step is done, the first five markets are bought out and the first four rewards claimed.
    static constexpr const char* BoughtOutSave = "1.1-Market5UnlockedFull";

    void SetUp() override {
        ShippedContent::SetUp();
        engine::Log::SetStderrEnabled(false);
        engine::Input::Reset();
    }
    void TearDown() override {
        _harness.reset();
        engine::Input::Reset();
        engine::Log::SetStderrEnabled(true);
        ShippedContent::TearDown();
    }

    // Reads the save (records may be changed until the scene loads).
    harness::Harness& Prepare(const std::string& save, MarketType market) {
        _harness.emplace();
        H().Engine().System<engine::InputSystem>();
        PlayTestSaveIn(save, market);
        return H();
    }
    // Loads the market's scene and plays its first frame and the screen's pop-in.
    void Play() {
        const auto market = SaveGameService::SaveData()->CurrentMarket;
        H().LoadScene(ConfigurationService::GetMarketConfiguration(market)->Scene);
        AfterSceneLoad();
    }
    void AfterSceneLoad() {
        H().Step();
        engine::Log::SetEnabled(true);  // the registry switches it off outside debug builds
        H().StepSeconds(0.3);
    }

    harness::Harness& H() { return *_harness; }
    static MarketData& Record(MarketType market) { return *SaveGameService::SaveData()->Markets->At(market); }
    static MarketStateViewModel& Market(MarketType market) { return *GameStateViewModel::MarketsViewModels().At(market); }

    MarketsPopupScreenView* Screen() { return H().Find("MarketUI/MarketsScreen")->GetComponent<MarketsPopupScreenView>(); }
    PromoteMarketScreenView* Dialog() {
        return H().Find("MarketUI/PromoteMarketScreen")->GetComponent<PromoteMarketScreenView>();
    }
    bool Open(PopupScreenView* popup) { return popup->gameObject()->ActiveSelf(); }
    MarketPopupRowView* Row(MarketType market) {
        engine::GameObject* row = H().Find("MarketRow_" + EnumToString(market));
        return row ? row->GetComponent<MarketPopupRowView>() : nullptr;
    }
    static bool Shown(const engine::Handle<engine::GameObject>& go) { return go->ActiveSelf(); }
    template <class T>
    static bool Shown(const engine::Handle<T>& component) {
        return component->gameObject()->ActiveSelf();
    }
    // onClick runs whatever the button's state; the player reaches only interactable buttons.
    static void Click(const engine::Handle<engine::Button>& button) {
        ASSERT_TRUE(button->gameObject()->ActiveInHierarchy() && button->IsInteractable()) << button->Name();
        button->onClick.Invoke();
    }

    ScriptedAds ads;
    ScriptedFlyIns flyIns;

private:
    std::optional<harness::Harness> _harness;
};

}  // namespace game
