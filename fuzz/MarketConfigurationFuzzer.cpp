// Any text in place of the start market's file either builds a configuration that passes validation, from
// which a new game can make every market's record, or fails the first use of the configuration with an error
// that names the problem (a bad file, a broken rule).
#include "FuzzCheck.h"

#include "game/Configuration/ConfigurationService.h"
#include "game/SaveGame/SaveGameService.h"
#include "game/Utils/Exceptions.h"

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"

#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

const char* kFuzzedMarket = "1-FruitOasis.json";

// An assets folder of links to the shipped one, except for the start market's file, which each input replaces.
fs::path& Root() {
    static fs::path root;
    return root;
}

void RemoveRoot() {
    std::error_code ignored;
    fs::remove_all(Root(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEnabled(false);
    const fs::path shipped = NIBBOLT_ASSETS_DIR;
    Root() = fs::temp_directory_path() / ("nibbolt-fuzz-markets-" + std::to_string(::getpid()));
    fs::create_directories(Root() / "markets");
    std::atexit(RemoveRoot);
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "markets") fs::create_directory_symlink(entry.path(), Root() / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(shipped / "markets"))
        if (entry.path().filename() != kFuzzedMarket)
            fs::create_symlink(entry.path(), Root() / "markets" / entry.path().filename());
    engine::Resources::SetRoot(Root());
    auto start = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 54));
    engine::Time::SetClock(std::make_shared<engine::VirtualWallClock>(start));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(Root() / "markets" / kFuzzedMarket, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        fuzz::Check(static_cast<bool>(out), "the input is written to the fuzzed market's file");
    }
    engine::Resources::ClearCache();
    game::ConfigurationService::Reset();
    try {
        for (const auto& [type, market] : game::ConfigurationService::MarketConfigurations())
            for (int32_t rank = 1; rank <= game::ConfigurationService::MaxMarketRank; ++rank)
                game::SaveGameService::CreateMarketData(*market, rank);
    } catch (const engine::SceneDataError&) {
    } catch (const game::GameError&) {
    }
    return 0;
}
