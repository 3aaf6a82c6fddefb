#pragma once
// What the assistant tests share: the floor tests' set-up on the "assistants" fixture content (three shelves,
// an apple, a banana and a juice generator whose tray takes apples, a servant, a chef and a bin, all on one
// walkable floor) with a new game loaded. A test unlocks what it needs in the save, then starts the scene.
#include "game/Assistants/AssistantState.h"
#include "game/Assistants/Servant.h"
#include "game/Configuration/MarketType.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/GameState/MarketStateViewModel.h"
#include "game/SaveGame/SaveGameService.h"
#include "game/Shared/FloorTestSetup.h"
#include "game/Shared/StackController.h"

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"

#include <functional>
#include <string>

namespace game {

class AssistantsTestSetup : public FloorTestSetup {
protected:
    AssistantsTestSetup() {
        engine::Resources::SetRoot(NIBBOLT_TEST_FIXTURES "/assistants");
        LoadSave();
    }
    ~AssistantsTestSetup() override { engine::Log::SetEnabled(true); }

    static MarketData& Record() { return *SaveGameService::SaveData()->Markets->At(MarketType::FruitOasis); }
    static void UnlockInSave(std::initializer_list<MarketIdentity> identities) {
        for (MarketIdentity identity : identities) {
            UnlockableObjectData& record = Find(identity);
            record.IsUnlocked = true;
            record.IsUnlockable = false;
            record.UnlockMoneyLeft = 0;
        }
    }
    static MarketStateViewModel& Market() { return *GameStateViewModel::CurrentMarket().Value(); }

    // Builds the scene and runs its first frame (start steps); the registry switches the log off outside debug
    // builds, so it is switched on again for the test to read.
    void Start(const std::string& scene = "Staffed") {
        H().LoadScene(scene);
        H().Step();
        engine::Log::SetEnabled(true);
    }
    // Frames until the condition holds, at most `limit` seconds of them; false when it never does.
    bool StepUntil(const std::function<bool()>& condition, double limit) {
        for (int frame = 0; frame < static_cast<int>(limit * 60.0); ++frame) {
            if (condition()) return true;
            H().Step();
        }
        return condition();
    }
    std::string StateOf(const Servant& servant) const {
        const AssistantStateMachine* machine = servant.StateMachine();
        return machine && machine->CurrentState() ? machine->CurrentState()->Name() : "";
    }
    bool Changed(const std::string& assistant, const std::string& from, const std::string& to,
                 const std::string& condition) {
        return H().Log().Contains(engine::LogLevel::Info, "Changing state of '" + assistant + "' from '" + from +
                                                              "' to '" + to + "'. Condition: '" + condition + "'");
    }

private:
    static UnlockableObjectData& Find(MarketIdentity identity) {
        MarketData& market = Record();
        if (auto* shelf = market.ShelvesData->Find(identity)) return **shelf;
        if (auto* generator = market.GeneratorsData->Find(identity)) return **generator;
        return *market.AssistantsData->At(identity);
    }
};

}  // namespace game
