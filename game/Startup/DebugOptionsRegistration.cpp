/*
 * Fills the debug panel with labelled closures and swaps the running save for a prepared one.
 * Nothing acts at registration: each closure looks up the game state when its entry is picked. The
 * entries made from kTestSaves all lead to LoadTestSave.
 */
#ifdef NIBBOLT_DEBUG_BUILD
#include "game/Startup/DebugOptionsRegistration.h"

#include "game/GameState/GameStateViewModel.h"
#include "game/SaveGame/SaveDataSerializer.h"
#include "game/SaveGame/SaveGameService.h"
#include "game/Utils/Exceptions.h"

#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

namespace game {

namespace {

// Label, then the resource it loads; two labels differ from their resources.
constexpr std::pair<const char*, const char*> kTestSaves[] = {
    {"1.0-Market1UnlockedFull", "1.0-Market1UnlockedFull"},
    {"1.0-Market1-ReadyToUpgrade", "1.1-Market1UnlockedFull - ReadyToUpgrade"},
    {"1.0-Market3-UnlockedFull", "1.0-Market3UnlockedFull-NextMarketMissing"},
    {"1.1-Market5UnlockedFull", "1.1-Market5UnlockedFull"},
};

void Add(engine::DebugOptions& options, const char* label, std::function<void()> operation) {
    options.Add({label, DebugOptionsRegistration::Category, 0, std::move(operation)});
}

}  // namespace

void DebugOptionsRegistration::Register(engine::DebugOptions& options) {
    Add(options, "Give Money", [] { GameStateViewModel::GameStatePlayerViewModel().AddCurrentMoney(500); });
    Add(options, "Give Gems", [] { GameStateViewModel::GameStatePlayerViewModel().AddCurrentGems(500); });
    Add(options, "Give Tickets", [] { GameStateViewModel::GameStatePlayerViewModel().AddCurrentAdTickets(15); });
    Add(options, "Complete Market", [] { GameStateViewModel::CurrentMarket().Value()->CompleteMarket(); });
    // Each closure owns a string copy of its resource name, so it does not depend on the loop's
    // variables when it runs later.
    for (const auto& [label, resourceName] : kTestSaves)
        Add(options, label, [resourceName = std::string(resourceName)] { LoadTestSave(resourceName); });
}

void DebugOptionsRegistration::LoadTestSave(const std::string& resourceName) {
    // For the last table row this gives "testsaves/1.1-Market5UnlockedFull.json", below the
    // resources root.
    const std::string path = std::string(TestSavesFolder) + "/" + resourceName + ".json";
    // Binary mode hands the parser the bytes as stored, without newline translation.
    std::ifstream in(engine::Resources::Root() / path, std::ios::binary);
    if (!in) throw KeyNotFoundError("Test save '" + resourceName + "' not found: " + path);
    std::stringstream text;
    text << in.rdbuf();
    // Not repaired here: the next start repairs it when it loads the written document.
    SaveGameService::SetSaveData(SaveDataSerializer::Read(text.str()));
    // Has to stand between the two calls around it: it writes the data just set, and quitting
    // comes next.
    SaveGameService::Save();
    engine::Application::Quit();
}

}  // namespace game
#endif  // NIBBOLT_DEBUG_BUILD
