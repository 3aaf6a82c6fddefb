// Any stored text either loads (read, repaired against the shipped configuration, written back) or takes the
// unreadable path: kept aside under "SavedGame.unreadable" while a new game starts. A loaded document is
// written back in a form that reads back to the same text, and loading that text again changes nothing.
#include "FuzzCheck.h"

#include "game/Configuration/ConfigurationService.h"
#include "game/SaveGame/MemorySaveStore.h"
#include "game/SaveGame/SaveDataSerializer.h"
#include "game/SaveGame/SaveGameService.h"
#include "game/Utils/DateTime.h"
#include "game/Utils/Exceptions.h"

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

using game::SaveGameService;

// Loads text through the service with a store of its own; returns the store.
std::shared_ptr<game::MemorySaveStore> Load(const std::string& text) {
    auto store = std::make_shared<game::MemorySaveStore>();
    store->SetString(SaveGameService::SavedGameKey, text);
    SaveGameService::SetStore(store);
    SaveGameService::Reset();
    SaveGameService::Load();
    return store;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEnabled(false);
    engine::Resources::SetRoot(NIBBOLT_ASSETS_DIR);
    // A fixed instant and an offset with minutes, so new records and converted dates are the same every run.
    auto start = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 54));
    engine::Time::SetClock(std::make_shared<engine::VirtualWallClock>(start, std::chrono::minutes(5 * 60 + 30)));
    game::ConfigurationService::MarketConfigurations();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reader alone, on the fuzzer's own buffer: a read past the text is an overflow here.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bool readable = true;
    bool complete = false;
    try {
        auto read = game::SaveDataSerializer::Read(text);
        complete = read->Player && read->Settings && read->Markets;
    } catch (const game::FormatError&) {
        readable = false;
    }

    auto store = Load(std::string(text));
    fuzz::Check(SaveGameService::SaveData() != nullptr, "Load leaves a current tree");
    std::optional<std::string> setAside = store->TryGetString(SaveGameService::UnreadableSavedGameKey);
    std::optional<std::string> written = store->TryGetString(SaveGameService::SavedGameKey);
    if (text.empty()) {
        fuzz::Check(!setAside && store->Saves() == 0, "no stored text is a new game, nothing written");
        return 0;
    }
    fuzz::Check(setAside.has_value() == !(readable && complete),
                "exactly the texts that do not read, or lack the player, the settings or the markets, are kept aside");
    if (setAside) {
        fuzz::Check(*setAside == text, "the unreadable text is kept aside as it was");
        fuzz::Check(written == text, "the unreadable text is not overwritten before the first save");
        return 0;
    }
    fuzz::Check(written && store->Saves() == 1, "a loaded document is written back at once");

    // Written back, it reads back to the same text.
    std::string again = game::SaveDataSerializer::Write(*game::SaveDataSerializer::Read(*written));
    fuzz::Check(again == *written, "write, read, write gives the same text", *written + "\n" + again);

    // The repaired document needs no more repair.
    auto reloaded = Load(*written);
    fuzz::Check(!reloaded->TryGetString(SaveGameService::UnreadableSavedGameKey), "the written document loads");
    std::string repairedTwice = *reloaded->TryGetString(SaveGameService::SavedGameKey);
    fuzz::Check(repairedTwice == *written, "a repaired document loads unchanged", *written + "\n" + repairedTwice);
    return 0;
}
