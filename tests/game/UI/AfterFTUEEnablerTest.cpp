/*
 * Checks that a button with the enabler stays hidden during the tutorial and shows once it is
 * over, in a small scene built from inline JSON. LoadMenu replaces the scene and runs a frame, and
 * Shown looks the button up anew, so no pointer to an object of an earlier scene is kept.
 */
#include "game/UI/AfterFTUEEnabler.h"

#include "game/GameState/GameStateTestSetup.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

namespace game {
namespace {

constexpr const char* Menu = R"({"objects": [
  {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
  {"id": 2, "name": "OptionsButton", "parent": 1, "components": [{"type": "RectTransform"}, {"type": "AfterFTUEEnabler"}]}
]})";

class AfterFTUEEnablerTest : public GameStateTestSetup {
protected:
    AfterFTUEEnablerTest() {
        _engine->SetSceneLoader([](engine::Engine&, const std::string& name) {
            engine::SceneBuilder::Build(engine::Json::parse(Menu), name);
        });
    }
    void LoadMenu() {
        _engine->LoadSceneNow("Menu");
        Frame();
    }
    bool Shown() const {
        engine::GameObject* button = nullptr;
        for (engine::GameObject* go : _engine->AllObjects(true))
            if (go->Name() == "OptionsButton") button = go;
        // Reads the button's own flag, and a button that is not found counts as not shown.
        return button && button->ActiveSelf();
    }
};

TEST_F(AfterFTUEEnablerTest, HiddenDuringTheTutorialShownTheMomentItEnds) {
    ASSERT_TRUE(GameStateViewModel::FTUEInProgress());
    LoadMenu();
    EXPECT_FALSE(Shown());
    Frame();
    EXPECT_FALSE(Shown());
    GameStateViewModel::FinishFTUE();
    // No frame runs in between, so the button has to appear within the FinishFTUE call.
    EXPECT_TRUE(Shown());
}

TEST_F(AfterFTUEEnablerTest, ASceneLoadedAfterTheTutorialShowsItFromTheStart) {
    LoadMenu();
    GameStateViewModel::FinishFTUE();
    LoadMenu();  // the first scene's enabler is gone with its subscription
    EXPECT_TRUE(Shown());
    // Finishing again must neither hide the button nor reach the first scene's enabler.
    GameStateViewModel::FinishFTUE();
    EXPECT_TRUE(Shown());
}

}  // namespace
}  // namespace game
