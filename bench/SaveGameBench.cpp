// The saved game's hot paths: writing the whole save of six fully unlocked markets (text and store), loading it
// back (read, repair, write-back), and an observable set to the value it holds.
#include "game/Configuration/ConfigurationService.h"
#include "game/SaveGame/MemorySaveStore.h"
#include "game/SaveGame/SaveGameService.h"
#include "game/Utils/EnumText.h"
#include "game/Utils/ObservableVariable.h"

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

using game::MarketIdentity;
using game::MarketType;

// Six markets with every kind of object the identities allow: 10 shelves, 9 generators, the cashier, 5 servants
// and 5 chefs, all upgradeable; plus 10 hats and 10 skins.
class SixMarkets {
public:
    // Writes a complete set of configuration files into a temporary folder and points the
    // resources at it. The process id in the folder name keeps two benchmark processes running at
    // once from sharing files.
    SixMarkets() : _root(std::filesystem::temp_directory_path() / ("nibbolt-save-bench-" + std::to_string(getpid()))) {
        const MarketType types[] = {MarketType::FruitOasis, MarketType::Pizzeria, MarketType::Bakery,
                                    MarketType::Market4,    MarketType::Market5,  MarketType::Market6};
        // Four costs lead through five tiers, numbered 0 to 4, so each tier list has five entries.
        // MakeFullyUnlockedSave sets tier 4, the last of them.
        const engine::Json tiers = {{"TierUpgradeCosts", {100, 200, 400, 800}},
                                    {"StackTiers", {0, 1, 2, 3, 4}},
                                    {"SpeedTiers", {0, 10, 20, 30, 40}},
                                    {"StaminaTiers", {0, 5, 10, 15, 20}}};
        for (int m = 0; m < 6; ++m) {
            engine::Json shelves = engine::Json::object(), generators = engine::Json::object(),
                         assistants = engine::Json::object();
            for (int i = 1; i <= 10; ++i)
                shelves["SHELF_" + std::to_string(i)] = {{"IsUnlockable", i == 1}, {"UnlockPrice", 30 * i}};
            for (int i = 1; i <= 9; ++i) {
                // The letter follows the market and the number the generator: GENERATOR_A_1 is the
                // first of the first market, GENERATOR_F_9 the last of the sixth.
                std::string id = "GENERATOR_" + std::string(1, static_cast<char>('A' + m)) + "_" + std::to_string(i);
                generators[id] = {{"IsUnlockable", i == 1}, {"UnlockPrice", 25 * i}, {"IsUpgradeable", true},
                                  {"UpgradeConfiguration", tiers}, {"BaseMaxStack", 3}, {"Name", id}};
                // The last generator of a market opens the next one; the sixth market has no
                // successor, so its generator gets no such entry.
                if (i == 9 && m < 5) generators[id]["Unlocks"] = {"NEXT_MARKET"};
            }
            assistants["CASHIER"] = {{"UnlockPrice", 100}, {"IsUpgradeable", true}, {"UpgradeConfiguration", tiers}};
            for (const char* kind : {"SERVANT_", "CHEF_"})
                for (int i = 1; i <= 5; ++i)
                    assistants[kind + std::to_string(i)] = {
                        {"UnlockPrice", 150 * i}, {"IsUpgradeable", true}, {"UpgradeConfiguration", tiers}};
            // Prices and income grow with the index: the first market is open by default and costs
            // 0, the sixth costs 5000, with a maximum income of 600 and a multiplier of 6.
            engine::Json market = {
                {"Name", game::EnumToString(types[m])}, {"Scene", game::EnumToString(types[m])},
                {"MarketType", game::EnumToString(types[m])}, {"IsUnlockedByDefault", m == 0},
                {"UnlockPrice", 1000 * m}, {"MaxIncome", 100 * (m + 1)}, {"IncomeMultiplier", 1.0 + m},
                {"CashRegisterConfiguration", {{"IsUnlockable", true}, {"UnlockPrice", 20}}},
                {"ShelvesConfigurations", shelves}, {"GeneratorsConfigurations", generators},
                {"AssistantsConfigurations", assistants}};
            // Market ids are the file names and count from one, while m counts from zero: m = 0
            // writes markets/1.json and names "2" as its successor.
            if (m < 5) market["NextMarket"] = std::to_string(m + 2);
            Write("markets/" + std::to_string(m + 1) + ".json", market);
        }
        for (int i = 0; i < 10; ++i) {
            Write("cosmetics/hats/hat" + std::to_string(i) + ".json",
                  {{"Cost", {{"Kind", "AdsCost"}, {"Amount", 3}}}, {"Stats", {{{"Type", "PlayerSpeed"}, {"Value", 5}}}}});
            Write("cosmetics/skins/skin" + std::to_string(i) + ".json",
                  {{"Cost", {{"Kind", "CurrencyCost"}, {"CurrencyType", "Gem"}, {"Amount", 50}}}});
        }
        engine::Log::SetStderrEnabled(false);
        // The files are all written by now. The root changes before the configuration is reset, so
        // what is built from here on comes from this folder.
        engine::Resources::SetRoot(_root);
        game::ConfigurationService::Reset();
        game::SaveGameService::SetStore(_store);
    }
    // Undoes the set-up so that a later benchmark in the same process gets the real assets again.
    // The save service is reset before its store is taken away, and the root is moved back before
    // the folder is deleted.
    ~SixMarkets() {
        game::SaveGameService::Reset();
        game::SaveGameService::SetStore(nullptr);
        game::ConfigurationService::Reset();
        engine::Resources::SetRoot(NIBBOLT_ASSETS_DIR);
        std::filesystem::remove_all(_root);
    }

    // A new game with every market, object and item unlocked, upgraded and stocked.
    void MakeFullyUnlockedSave() {
        // The order matters: reset the service, replace the stored text, then load. The records
        // changed below are the ones that this Load leaves in the service; they reach the store
        // only with the next Save.
        game::SaveGameService::Reset();
        _store->SetString(game::SaveGameService::SavedGameKey, "");
        game::SaveGameService::Load();
        auto& save = *game::SaveGameService::SaveData();
        save.FTUEInProgress = false;
        save.SessionCount = 42;
        save.Player->CurrentMoney = 1'000'000;
        save.Player->EquippedHat = "hat3";
        for (auto& [type, market] : *save.Markets) {
            market->IsUnlocked = market->IsRevealed = true;
            market->CurrentRank = 3;
            market->NextMarketData->IsUnlocked = true;
            market->NextMarketData->UnlockMoneyLeft = 0;
            market->CashRegisterData->IsUnlocked = true;
            market->CashRegisterData->CurrentMoney = 250;
            // Shelves, generators and assistants have their own record types but share these three
            // fields, so a generic lambda serves all of them.
            auto unlock = [](auto& record) {
                record->IsUnlocked = true;
                record->UnlockMoneyLeft = 0;
                record->ArrowIndicatorAlreadyShown = true;
            };
            // The comma operator keeps both steps in the one-statement loop body: the record is
            // unlocked first, then gets its stock.
            for (auto& [identity, shelf] : *market->ShelvesData) unlock(shelf), shelf->CurrentStock = 12;
            for (auto& [identity, generator] : *market->GeneratorsData) unlock(generator), generator->CurrentTier = 4;
            for (auto& [identity, assistant] : *market->AssistantsData) unlock(assistant), assistant->CurrentTier = 4;
        }
        for (auto& [id, item] : *save.CustomizationItems) item->IsOwned = true;
    }

    // Returns a copy of the text and expects the key to be present; MakeFullyUnlockedSave makes
    // sure of that by writing under it.
    std::string StoredText() const { return *_store->TryGetString(game::SaveGameService::SavedGameKey); }
    game::MemorySaveStore& Store() { return *_store; }

private:
    // Creates missing parent folders, such as cosmetics/hats, before writing. The temporary stream
    // closes with the statement, so the document is fully on disk when the call returns.
    void Write(const std::string& relative, const engine::Json& document) {
        auto path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << document.dump();
    }

    std::filesystem::path _root;
    // Shared with the save service, which gets the same pointer in the constructor, so the
    // benchmarks can read and replace the text that the service works on.
    std::shared_ptr<game::MemorySaveStore> _store = std::make_shared<game::MemorySaveStore>();
};

void BM_SaveSixFullyUnlockedMarkets(benchmark::State& state) {
    SixMarkets markets;
    markets.MakeFullyUnlockedSave();
    for (auto _ : state) game::SaveGameService::Save();
    // Read after the loop, so it is the size of the text that the last Save wrote.
    state.counters["bytes"] = static_cast<double>(markets.StoredText().size());
}
BENCHMARK(BM_SaveSixFullyUnlockedMarkets)->Unit(benchmark::kMicrosecond);

void BM_LoadAndRepairSixFullyUnlockedMarkets(benchmark::State& state) {
    SixMarkets markets;
    markets.MakeFullyUnlockedSave();
    // The unlocking so far exists only in memory; without this Save the copied text would be the
    // one from before the changes.
    game::SaveGameService::Save();
    const std::string text = markets.StoredText();
    game::ConfigurationService::MarketConfigurations();  // the configuration is built once per run, before
    for (auto _ : state) {
        // Load writes the save back, so the original text is put in again to give each iteration
        // the same input. Copying the text is part of the measured time.
        markets.Store().SetString(game::SaveGameService::SavedGameKey, text);
        game::SaveGameService::Load();
    }
}
BENCHMARK(BM_LoadAndRepairSixFullyUnlockedMarkets)->Unit(benchmark::kMicrosecond);

void BM_ObservableSetEqualInt(benchmark::State& state) {
    game::ObservableVariable<int32_t> money(500);
    // An empty listener, so that the variable has a subscriber while it is set to the value it
    // already holds.
    auto subscription = money.ValueChanged.Subscribe([](const int32_t&, const int32_t&) {});
    int32_t same = 500;
    for (auto _ : state) {
        // Makes the compiler treat the value as unknown, so that it can't work out the comparison
        // with 500 in advance and remove the loop's work.
        benchmark::DoNotOptimize(same);
        money.SetValue(same);
    }
}
BENCHMARK(BM_ObservableSetEqualInt);

void BM_ObservableSetEqualString(benchmark::State& state) {
    game::ObservableVariable<std::optional<std::string>> hat(std::string("a hat with a long enough name"));
    auto subscription =
        hat.ValueChanged.Subscribe([](const std::optional<std::string>&, const std::optional<std::string>&) {});
    // A separate string with equal text, so equality has to be found by comparing the characters.
    // At 29 characters it is also too long for the small-string buffers of the common standard
    // libraries.
    const std::optional<std::string> same = std::string("a hat with a long enough name");
    for (auto _ : state) hat.SetValue(same);
}
BENCHMARK(BM_ObservableSetEqualString);

}  // namespace
